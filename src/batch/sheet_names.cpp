#include "batch/sheet_names.h"

#include <algorithm>
#include <array>

namespace kalvera::batch {

namespace {

constexpr std::string_view kSuffix = ".pdf";
constexpr std::size_t kLongestStem = TSheetNames::kLongestName - kSuffix.size() - 8;

// Device names that some file systems keep for themselves, with or without
// an extension.
constexpr std::array<std::string_view, 22> kReservedNames = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// ASCII letters, digits, "-", "_" and "." stay.
bool KeptAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// Characters that are invisible, reorder what follows them, or pass for a
// character the name must not hold, so that a name would not read as what
// it is ("north\u202Efdp.exe" shows as "northexe.pdf", "a\u2215b" as "a/b"):
// the C1 controls; every space but the ASCII one, which is "_" already (the
// no-break and narrow spaces, U+2000 to U+200A, the ideographic space, the
// Braille blank); the format characters (direction marks, embeddings,
// overrides and isolates, zero-width characters, the word joiner and the
// invisible operators, the soft hyphen, the byte-order mark, the Arabic and
// Syriac marks, the interlinear annotation marks, the shorthand and musical
// format controls, the tag characters); the other characters that draw
// nothing (the combining grapheme joiner, the Hangul and Khmer fillers, the
// Mongolian and other variation selectors); and look-alikes of the slash,
// the backslash, the colon and the dot.
bool Hidden(char32_t c) {
    struct TRange {
        char32_t First, Last;
    };
    static constexpr TRange kHidden[] = {
        {0x80, 0xA0},       // C1 controls, no-break space
        {0xAD, 0xAD},       // soft hyphen
        {0x34F, 0x34F},     // combining grapheme joiner
        {0x589, 0x589},     // Armenian full stop, a colon's look-alike
        {0x600, 0x605},     // Arabic number signs
        {0x61C, 0x61C},     // Arabic letter mark
        {0x6DD, 0x6DD},     // Arabic end of ayah
        {0x70F, 0x70F},     // Syriac abbreviation mark
        {0x890, 0x891},     // Arabic pound and piastre marks above
        {0x8E2, 0x8E2},     // Arabic disputed end of ayah
        {0x115F, 0x1160},   // Hangul fillers
        {0x1680, 0x1680},   // Ogham space mark
        {0x17B4, 0x17B5},   // Khmer inherent vowels
        {0x180B, 0x180F},   // Mongolian variation selectors and vowel separator
        {0x2000, 0x200F},   // spaces, zero-width characters, direction marks
        {0x2024, 0x2026},   // dot leaders, ellipsis: dots
        {0x2028, 0x202F},   // separators, embeddings, overrides, narrow no-break space
        {0x2044, 0x2044},   // fraction slash
        {0x205F, 0x206F},   // medium space, word joiner, invisible operators, isolates
        {0x2215, 0x2216},   // division slash, set minus (a backslash)
        {0x2236, 0x2236},   // ratio (a colon)
        {0x2571, 0x2572},   // box-drawing diagonals
        {0x2800, 0x2800},   // Braille blank
        {0x29F5, 0x29F5},   // reverse solidus operator
        {0x29F8, 0x29F9},   // big solidus, big reverse solidus
        {0x3000, 0x3000},   // ideographic space
        {0x3002, 0x3002},   // ideographic full stop
        {0x3164, 0x3164},   // Hangul filler
        {0xA789, 0xA789},   // modifier letter colon
        {0xFE00, 0xFE0F},   // variation selectors
        {0xFE13, 0xFE13},   // presentation form of a colon
        {0xFE52, 0xFE52},   // small full stop
        {0xFE55, 0xFE55},   // small colon
        {0xFE68, 0xFE68},   // small reverse solidus
        {0xFEFF, 0xFEFF},   // byte-order mark, zero-width no-break space
        {0xFF0E, 0xFF0F},   // fullwidth full stop and solidus
        {0xFF1A, 0xFF1A},   // fullwidth colon
        {0xFF3C, 0xFF3C},   // fullwidth reverse solidus
        {0xFF61, 0xFF61},   // halfwidth ideographic full stop
        {0xFFA0, 0xFFA0},   // halfwidth Hangul filler
        {0xFFF0, 0xFFFB},   // unassigned specials, interlinear annotation
        {0x110BD, 0x110BD}, // Kaithi number sign
        {0x110CD, 0x110CD}, // Kaithi number sign above
        {0x13430, 0x1343F}, // Egyptian hieroglyph format controls
        {0x1BCA0, 0x1BCA3}, // shorthand format controls
        {0x1D173, 0x1D17A}, // musical symbol format controls
        {0xE0000, 0xE0FFF}, // tag characters, variation selectors supplement
    };
    for (const TRange &range : kHidden)
        if (c >= range.First && c <= range.Last)
            return true;
    return false;
}

// The length of the UTF-8 sequence at `at` and its character; 0 when the
// bytes are no whole sequence.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t &c) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size() || lead > 0xF4)
        return 0;
    c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // An overlong form ("\xC0\xAF" for "/"), a surrogate or a code beyond
    // U+10FFFF is no character.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return length;
}

// Non-ASCII characters stay unless Hidden; every other byte, and every
// hidden character, becomes one "_".
std::string SafeStem(std::string_view id) {
    std::string stem;
    for (std::size_t at = 0; at < id.size();) {
        const auto byte = static_cast<unsigned char>(id[at]);
        if (byte < 0x80) {
            stem += KeptAscii(byte) ? id[at] : '_';
            ++at;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(id, at, c);
        if (length == 0 || Hidden(c))
            stem += '_';
        else
            stem.append(id.substr(at, length));
        at += length == 0 ? 1 : length;
    }
    if (stem.size() > kLongestStem) {
        std::size_t cut = kLongestStem;
        // Never split a UTF-8 character: back up over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    // No hidden file, no "." or "..", no trailing dot, and no name that a
    // command would take for an option ("-rf.pdf").
    if (!stem.empty() && (stem.front() == '.' || stem.front() == '-'))
        stem.front() = '_';
    if (!stem.empty() && stem.back() == '.')
        stem.back() = '_';
    const std::string device = FoldedCase(stem.substr(0, stem.find('.')));
    if (std::find(kReservedNames.begin(), kReservedNames.end(), device) != kReservedNames.end())
        stem.insert(stem.begin(), '_');
    return stem;
}

} // namespace

std::string TSheetNames::NameFor(std::string_view id, long line) {
    std::string stem = SafeStem(id);
    if (stem.empty())
        stem = std::to_string(line);
    std::string name = stem + std::string(kSuffix);
    for (int copy = 2; !taken_.insert(FoldedCase(name)).second; ++copy)
        name = stem + "-" + std::to_string(copy) + std::string(kSuffix);
    return name;
}

} // namespace kalvera::batch
