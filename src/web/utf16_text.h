// The core's UTF-8 texts as UTF-16, the form a JavaScript string holds: the
// page makes a string of a run of UTF-16 units in the module's memory with
// the engine's String.fromCharCodeArray, or with a UTF-16 TextDecoder where
// the browser lacks that (page/utf16_reader.js). Decoding the same report
// from UTF-8 took twice as long as that decoder (2.34 against 1.15 us for
// its 338 units in Chromium 156). The conversion never makes a lone
// surrogate, so that the two readers give the same string.
//
//   TUtf16Text text;
//   text.Append("Ми 2"); -> text.Size() == 4, text.Data() holds u"Ми 2"
//
// The text keeps its storage when cleared and grows it only when a text
// needs more, so that converting a calculation's outcome, call after call,
// neither allocates nor fills storage it then overwrites (which
// std::u16string's resize would).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kalvera::web {

class TUtf16Text {
  public:
    void Clear() { size_ = 0; }
    void Append(char16_t unit);
    // Appends `utf8`; a byte that begins no valid sequence, with the bytes
    // of that sequence it took, becomes U+FFFD, as TextDecoder makes it, and
    // a character beyond U+FFFF a surrogate pair.
    void Append(std::string_view utf8);
    void Append(std::u16string_view units);

    const char16_t *Data() const { return units_.data(); }
    std::size_t Size() const { return size_; }

  private:
    // Room for `more` units past the end.
    char16_t *Room(std::size_t more);

    std::vector<char16_t> units_; // storage; the text is its first size_ units
    std::size_t size_ = 0;
};

} // namespace kalvera::web
