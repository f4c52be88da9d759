// The core's UTF-8 texts as UTF-16, the form a JavaScript string holds: the
// page turns a run of UTF-16 units in the module's memory into a string with
// String.fromCharCode, several times cheaper than decoding UTF-8 with a
// TextDecoder for the ten lines of a report.
//
//   std::u16string text;
//   AppendUtf16(text, "Ми 2") -> text == u"Ми 2"
#pragma once

#include <string>
#include <string_view>

namespace kalvera::web {

// Appends `utf8` to `text`; a byte that begins no valid sequence becomes
// U+FFFD, as TextDecoder would make it, and a character beyond U+FFFF a
// surrogate pair.
void AppendUtf16(std::u16string &text, std::string_view utf8);

} // namespace kalvera::web
