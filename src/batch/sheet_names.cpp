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

// ASCII letters, digits, "-", "_" and "." stay, and so do the bytes of
// non-ASCII UTF-8 characters; every other byte becomes "_".
bool Kept(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c >= 0x80;
}

std::string SafeStem(std::string_view id) {
    std::string stem;
    for (char c : id)
        stem += Kept(static_cast<unsigned char>(c)) ? c : '_';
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
