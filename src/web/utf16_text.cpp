#include "web/utf16_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kalvera::web {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The fast paths below read eight bytes as one little-endian word, byte i in
// bits 8i to 8i + 7, and store four units as one word the same way, as
// WebAssembly always does.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kHighBits = 0x8080808080808080U;
// Four two-byte characters: each even byte 110xxxxx, each odd byte 10xxxxxx.
constexpr std::uint64_t kPairMask = 0xC0E0C0E0C0E0C0E0U;
constexpr std::uint64_t kPairPattern = 0x80C080C080C080C0U;
// A lead byte's bits 1 to 4, zero only in the overlong leads 0xC0 and 0xC1;
// adding 0x7E to them carries into bit 7 of their byte exactly when they are
// not zero, and never past it.
constexpr std::uint64_t kLeadValueBits = 0x001E001E001E001EU;
constexpr std::uint64_t kLeadCarry = 0x007E007E007E007EU;
constexpr std::uint64_t kLeadCarryBits = 0x0080008000800080U;

// Whether `word` holds four whole two-byte characters (U+0080 to U+07FF,
// every Cyrillic letter among them).
constexpr bool FourPairs(std::uint64_t word) {
    return (word & kPairMask) == kPairPattern &&
           (((word & kLeadValueBits) + kLeadCarry) & kLeadCarryBits) == kLeadCarryBits;
}

// The four characters of a word FourPairs accepts, as four UTF-16 units in
// one word: each pair's five lead bits above its six continuation bits.
constexpr std::uint64_t PairUnits(std::uint64_t word) {
    return ((word & 0x001F001F001F001FU) << 6) | ((word >> 8) & 0x003F003F003F003FU);
}

} // namespace

char16_t *TUtf16Text::Room(std::size_t more) {
    if (units_.size() - size_ < more)
        units_.resize(2 * (size_ + more));
    return units_.data() + size_;
}

void TUtf16Text::Append(char16_t unit) {
    *Room(1) = unit;
    ++size_;
}

void TUtf16Text::Append(std::u16string_view units) {
    // An empty view, an empty report's, may have no address to copy from.
    if (units.empty())
        return;
    std::memcpy(Room(units.size()), units.data(), units.size() * sizeof(char16_t));
    size_ += units.size();
}

void TUtf16Text::Append(std::string_view utf8) {
    // A byte gives at most one unit (four give two).
    char16_t *const begin = Room(utf8.size());
    char16_t *out = begin;
    const auto *byte = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = byte + utf8.size();
    while (byte < end) {
        // A report's words come eight bytes at a time where they can: ASCII
        // (digits, spaces) or Cyrillic letters alone. The rest, words' edges
        // among them, take the character-at-a-time way below.
        if (end - byte >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, byte, sizeof word);
            if ((word & kHighBits) == 0) {
                for (int i = 0; i < 8; ++i)
                    out[i] = byte[i];
                out += 8;
                byte += 8;
                continue;
            }
            if (FourPairs(word)) {
                const std::uint64_t units = PairUnits(word);
                std::memcpy(out, &units, sizeof units);
                out += 4;
                byte += 8;
                continue;
            }
        }
        const unsigned char lead = *byte;
        if (lead < 0x80) {
            *out++ = lead;
            ++byte;
            continue;
        }
        // Two bytes, as every Cyrillic letter of a report takes: the short way.
        if (lead >= 0xC2 && lead <= 0xDF && end - byte >= 2 && (byte[1] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((lead & 0x1FU) << 6) | (byte[1] & 0x3FU));
            byte += 2;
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
    size_ += static_cast<std::size_t>(out - begin);
}

} // namespace kalvera::web
