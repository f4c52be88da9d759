#include "report/sheet_writer.h"

#include "report/significant_format.h"

#include <algorithm>

namespace kalvera {

namespace {

constexpr int kShortDigits = 6;

} // namespace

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
    if (!text.empty() && text.front() == '-')
        return "(" + text + ")";
    return text;
}

} // namespace kalvera
