#include "report/sheet_writer.h"

#include "report/significant_format.h"

#include <algorithm>

namespace kalvera {

namespace {

constexpr int kShortDigits = 6;
constexpr std::string_view kMinus = "\u2212";

} // namespace

std::string WithMinusSigns(std::string text) {
    for (std::size_t i = text.find('-'); i != std::string::npos; i = text.find('-', i + 1)) {
        const bool beforeDigit = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        const char previous = i == 0 ? ' ' : text[i - 1];
        if (beforeDigit && (previous == ' ' || previous == '(' || previous == 'E'))
            text.replace(i, 1, kMinus);
    }
    return text;
}

std::string TSheetWriter::Number(Extended value) const {
    return FormatSignificant(value, symbol_, kSheetDigits);
}

std::string TSheetWriter::Number(Extended value, int digits) const {
    return FormatSignificant(value, symbol_, digits);
}

std::string TSheetWriter::Short(Extended value) const {
    return Trimmed(FormatSignificant(value, symbol_, kShortDigits));
}

std::string TSheetWriter::Trimmed(std::string text) const {
    const std::size_t point = text.find(symbol_);
    if (point == std::string::npos)
        return text;
    // The mantissa's zeros go, the exponent stays: "2,500E9" -> "2,5E9", "3,E7" -> "3E7".
    const std::size_t exponent = std::min(text.find('E'), text.size());
    std::size_t end = exponent;
    while (end > point + symbol_.size() && text[end - 1] == '0')
        --end;
    if (end == point + symbol_.size())
        end = point;
    return text.substr(0, end) + text.substr(exponent);
}

std::string TSheetWriter::Sub(std::string text) {
    if (text.starts_with('-') || text.starts_with(kMinus))
        return "(" + text + ")";
    return text;
}

} // namespace kalvera
