#include "report/number_format.h"

#include "report/powers_of_ten.h"

#include <algorithm>
#include <array>

namespace kalvera {

namespace {

constexpr int kPrecision = 7;          // significant digits printed at most
constexpr int kSignificantDigits = 18; // digits the rounding starts from
constexpr int kLargestFixedExponent = 7;

std::string Zero(int decimals, std::string_view decimalSymbol) {
    std::string text = "0";
    text += decimalSymbol;
    text.append(static_cast<std::size_t>(decimals), '0');
    return text;
}

} // namespace

std::string FormatFixed(Extended value, int decimals, std::string_view decimalSymbol) {
    if (IsNaN(value))
        return "NAN";
    if (IsInf(value))
        return SignBit(value) ? "-INF" : "INF";
    if (IsZero(value))
        return Zero(decimals, decimalSymbol);

    const TSignificantDigits significant = SignificantDigits18(Abs(value));
    int exponent = significant.Exponent;
    const int keep = std::min(kPrecision, exponent + decimals);
    if (keep < 0)
        return Zero(decimals, decimalSymbol);

    // c1..c7 and c8, then digits move from the kept to the dropped side
    // until `keep` are left. Halves go away from zero.
    auto kept = static_cast<std::uint32_t>(significant.Digits /
                                           PowerOfTen(kSignificantDigits - kPrecision));
    auto firstDropped = static_cast<std::uint32_t>(
        significant.Digits / PowerOfTen(kSignificantDigits - kPrecision - 1) % 10);
    for (int position = kPrecision; position > keep; --position) {
        firstDropped = kept % 10;
        kept /= 10;
    }
    if (firstDropped >= 5)
        ++kept;
    // A carry out of the first digit leaves the single digit 1.
    int count = keep;
    if (kept == PowerOfTen(keep)) {
        kept = 1;
        count = 1;
        ++exponent;
    }
    if (kept == 0)
        return Zero(decimals, decimalSymbol);
    for (; kept % 10 == 0; kept /= 10)
        --count;

    std::array<char, kPrecision> digits{};
    for (int i = count - 1; i >= 0; --i, kept /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + kept % 10);
    const auto digitAt = [&](int position) {
        return position >= 0 && position < count ? digits[static_cast<std::size_t>(position)] : '0';
    };

    std::string text;
    if (SignBit(value))
        text += '-';
    if (exponent > kLargestFixedExponent) {
        text += digits[0];
        if (count > 1) {
            text += decimalSymbol;
            text.append(digits.data() + 1, static_cast<std::size_t>(count - 1));
        }
        text += 'E';
        text += std::to_string(exponent - 1);
        return text;
    }
    // Fixed point is sized once and written in place: a report prints eight
    // numbers, and a character at a time is most of the cost of each.
    const int integerDigits = std::max(exponent, 1);
    const int fractionDigits = std::max(decimals, 0);
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(integerDigits) + decimalSymbol.size() +
                static_cast<std::size_t>(fractionDigits));
    char *out = text.data() + start;
    if (exponent <= 0)
        *out++ = '0';
    for (int position = 0; position < exponent; ++position)
        *out++ = digitAt(position);
    out = std::copy(decimalSymbol.begin(), decimalSymbol.end(), out);
    for (int position = exponent; position < exponent + fractionDigits; ++position)
        *out++ = digitAt(position);
    return text;
}

} // namespace kalvera
