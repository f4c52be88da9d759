#include "batch/spreadsheet_text.h"

namespace kalvera::batch {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits from `at`; false when there are none.
bool SkipDigits(std::string_view text, std::size_t &at) {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > from;
}

// A sign, digits, a decimal point or comma with digits, an exponent: what a
// spreadsheet reads as a number, never as a formula.
bool IsPlainNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (!SkipDigits(text, at))
        return false;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        if (!SkipDigits(text, at))
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!SkipDigits(text, at))
            return false;
    }
    return at == text.size();
}

} // namespace

bool ReadsAsFormula(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    switch (text[first]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\0':
        return !IsPlainNumber(text.substr(first));
    default:
        return false;
    }
}

std::string SpreadsheetText(std::string_view text) {
    if (!ReadsAsFormula(text))
        return std::string(text);
    std::string marked;
    marked.reserve(text.size() + 1);
    marked += '\'';
    marked += text;
    return marked;
}

} // namespace kalvera::batch
