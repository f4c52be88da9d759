// Windows-1251, the code page of Russian Windows, as Unicode.
//
// Spreadsheets in Russian settings export their tables in it. The table is
// our own so that every platform decodes alike, with no dependence on the C
// library's converters (Windows has no iconv). The byte 98 has no character
// and becomes U+FFFD, the replacement character.
//
//   AppendWindows1251("\xC0\xB9", text)   appends "А№"
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

// The code point of one Windows-1251 byte: bytes below 80 are ASCII.
char32_t Windows1251CodePoint(unsigned char byte);

// Appends the UTF-8 form of the Windows-1251 `bytes` to `text`.
void AppendWindows1251(std::string_view bytes, std::string &text);

} // namespace kalvera::batch
