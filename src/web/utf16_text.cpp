#include "web/utf16_text.h"

#include <cstdint>

namespace kalvera::web {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

} // namespace

void AppendUtf16(std::u16string &text, std::string_view utf8) {
    // A byte gives at most one unit (four give two), so the text grows once,
    // by the byte count, and shrinks to what was written; appending a unit
    // at a time costs more than the conversion itself.
    const std::size_t before = text.size();
    text.resize(before + utf8.size());
    char16_t *out = text.data() + before;
    const auto *byte = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = byte + utf8.size();
    while (byte < end) {
        const unsigned char lead = *byte;
        if (lead < 0x80) {
            *out++ = lead;
            ++byte;
            continue;
        }
        // The sequence's length and the range of its second byte, which
        // refuses overlong forms, surrogates and code points past U+10FFFF
        // (the bounds of the Encoding Standard's UTF-8 decoder).
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0FU;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07U;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        int taken = 1;
        while (taken < length && byte + taken < end) {
            const unsigned char next = byte[taken];
            if (taken == 1 ? (next < low || next > high) : (next & 0xC0) != 0x80)
                break;
            code = (code << 6) | (next & 0x3FU);
            ++taken;
        }
        if (taken < length || length == 0) {
            // One replacement for the bytes that began a sequence and broke off.
            *out++ = kReplacement;
            byte += taken;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FFU));
        } else {
            *out++ = static_cast<char16_t>(code);
        }
        byte += length;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

} // namespace kalvera::web
