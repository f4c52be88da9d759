#include "report/sheet_writer.h"

#include "report/significant_format.h"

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
    std::string text = FormatSignificant(value, symbol_, kShortDigits);
    const std::size_t point = text.find(symbol_);
    if (point == std::string::npos || text.find('E') != std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.size() == point + symbol_.size())
        text.resize(point);
    return text;
}

std::string TSheetWriter::Sub(std::string text) {
    if (!text.empty() && text.front() == '-')
        return "(" + text + ")";
    return text;
}

} // namespace kalvera
