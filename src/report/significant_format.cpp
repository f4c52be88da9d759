#include "report/significant_format.h"

#include "report/number_format.h"
#include "report/powers_of_ten.h"

namespace kalvera {

namespace {

constexpr int kDefaultDigits = 4;
constexpr int kSignificantDigits = 18; // digits the rounding starts from
constexpr int kLargestFixedExponent = 7;
constexpr int kSmallestFixedExponent = -2; // 0.001 and above print without exponent

} // namespace

std::string FormatSignificant(Extended value, std::string_view decimalSymbol) {
    return FormatSignificant(value, decimalSymbol, kDefaultDigits);
}

std::string FormatSignificant(Extended value, std::string_view decimalSymbol, int count) {
    if (IsNaN(value))
        return "NAN";
    if (IsInf(value))
        return SignBit(value) ? "-INF" : "INF";
    if (IsZero(value))
        return "0";

    const TSignificantDigits significant = SignificantDigits18(Abs(value));
    int exponent = significant.Exponent;
    auto kept = significant.Digits / PowerOfTen(kSignificantDigits - count);
    const auto firstDropped = significant.Digits / PowerOfTen(kSignificantDigits - count - 1) % 10;
    if (firstDropped >= 5)
        ++kept;
    if (kept == PowerOfTen(count)) {
        kept /= 10;
        ++exponent;
    }
    const std::string digits = std::to_string(kept);

    std::string text;
    if (SignBit(value))
        text += '-';
    if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
        text += digits[0];
        text += decimalSymbol;
        text += digits.substr(1);
        text += 'E';
        text += std::to_string(exponent - 1);
    } else if (exponent >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent - count), '0');
    } else if (exponent > 0) {
        const auto whole = static_cast<std::size_t>(exponent);
        text += digits.substr(0, whole);
        text += decimalSymbol;
        text += digits.substr(whole);
    } else {
        text += '0';
        text += decimalSymbol;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    }
    return text;
}

} // namespace kalvera
