#include "report/title_block_text.h"

#include <vector>

namespace kalvera {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kPopDirectionalFormatting = 0x202C;
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// One character of `text` at `at`, strictly decoded: an overlong form, a
// surrogate, a value past U+10FFFF or a cut sequence is U+FFFD for its
// first byte alone, so that the next byte starts afresh.
char32_t DecodeAt(std::string_view text, std::size_t &at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

void Encode(char32_t c, std::string &out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsSpacingControl(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsRemoved(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool noncharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    return control || noncharacter;
}

// LRE, RLE, LRO, RLO: an embedding or override, ended by PDF.
bool OpensEmbedding(char32_t c) {
    return c >= 0x202A && c <= 0x202E && c != kPopDirectionalFormatting;
}

// LRI, RLI, FSI: an isolate, ended by PDI.
bool OpensIsolate(char32_t c) {
    return c >= 0x2066 && c <= kFirstStrongIsolate;
}

// The letters of the right-to-left scripts' blocks and the marks that act
// as such letters (RLM, ALM): a text holding one sets the direction of the
// neutral characters around it.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || c == 0x200F || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// The characters kept, the direction controls balanced.
std::vector<char32_t> CleanCharacters(std::string_view given, bool &needsIsolate) {
    std::vector<char32_t> kept;
    std::vector<char32_t> open; // the openers not ended yet, innermost last
    needsIsolate = false;
    auto closeInnermost = [&] {
        kept.push_back(OpensIsolate(open.back()) ? kPopDirectionalIsolate
                                                 : kPopDirectionalFormatting);
        open.pop_back();
    };
    for (std::size_t at = 0; at < given.size();) {
        const char32_t c = DecodeAt(given, at);
        if (IsSpacingControl(c)) {
            kept.push_back(U' ');
        } else if (IsRemoved(c)) {
            continue;
        } else if (OpensEmbedding(c) || OpensIsolate(c)) {
            needsIsolate = true;
            open.push_back(c);
            kept.push_back(c);
        } else if (c == kPopDirectionalFormatting) {
            // Ends the innermost embedding only inside the same isolate.
            if (!open.empty() && OpensEmbedding(open.back()))
                closeInnermost();
        } else if (c == kPopDirectionalIsolate) {
            bool inIsolate = false;
            for (const char32_t opener : open)
                inIsolate = inIsolate || OpensIsolate(opener);
            if (!inIsolate)
                continue;
            while (!OpensIsolate(open.back()))
                closeInnermost();
            closeInnermost();
        } else {
            needsIsolate = needsIsolate || IsRightToLeft(c);
            kept.push_back(c);
        }
    }
    while (!open.empty())
        closeInnermost();
    return kept;
}

} // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        DecodeAt(text, at);
    return count;
}

std::string_view WithinTitleBlockLimit(std::string_view text) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < kTitleBlockTextLimit; ++count)
        DecodeAt(text, at);
    return text.substr(0, at);
}

std::string TitleBlockText(std::string_view given) {
    bool needsIsolate = false;
    const std::vector<char32_t> kept = CleanCharacters(WithinTitleBlockLimit(given), needsIsolate);
    std::string text;
    text.reserve(given.size() + 8);
    if (needsIsolate)
        Encode(kFirstStrongIsolate, text);
    for (const char32_t c : kept)
        Encode(c, text);
    if (needsIsolate)
        Encode(kPopDirectionalIsolate, text);
    return text;
}

TSheetParticulars TitleBlockParticulars(const TSheetParticulars &given) {
    return {TitleBlockText(given.Object), TitleBlockText(given.Element),
            TitleBlockText(given.Designer), TitleBlockText(given.Checker)};
}

std::string TitleBlockLimitNote() {
    return "В каждом поле не более " + std::to_string(kTitleBlockTextLimit) + " знаков.";
}

std::string TitleBlockTextTooLong() {
    return "текст длиннее " + std::to_string(kTitleBlockTextLimit) + " знаков";
}

} // namespace kalvera
