// UTF-8 text to and from the UTF-16 of the Windows API, and the text of a
// Windows error code. Windows builds only.
//
//   WideText("кровля.csv") -> L"кровля.csv"
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// The system's description of an error code from GetLastError(), without
// the line break Windows ends it with.
std::string SystemMessage(unsigned long error);

} // namespace kalvera::batch
