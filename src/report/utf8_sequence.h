// Stepping through UTF-8 text leniently, for the report's texts that may
// quote what a user typed: a byte that begins no whole sequence (a stray
// continuation byte, a lead byte cut short) is a sequence of its own, so
// that a reader never runs past the text nor swallows the next character.
//
//   Utf8SequenceLength("жA", 0)     -> 2
//   Utf8SequenceLength("\xD0A", 0)  -> 1 (the lead byte has no continuation)
#pragma once

#include <cstddef>
#include <string_view>

namespace kalvera {

inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t next = at + 1; next < at + length; ++next)
        if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace kalvera
