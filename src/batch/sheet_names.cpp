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

// Characters that are invisible or reorder what follows them, so that a
// name would not read as what it is ("north\u202Efdp.exe" shows as
// "northexe.pdf"): the C1 controls, the Arabic letter mark, zero-width
// characters and direction marks, line and paragraph separators, embeddings
// and overrides, the invisible operators and isolates, the byte-order mark.
bool Hidden(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x61C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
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
    // No hidden file, no "." or "..", no trailing dot.
    if (!stem.empty() && stem.front() == '.')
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
