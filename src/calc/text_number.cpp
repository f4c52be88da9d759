#include "text_number.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

namespace kalvera {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// Exponents this far out put any value beyond the extended range (about
// 1e-4951 to 1e4932) whatever the digits, so larger ones need not be exact.
constexpr long long kExponentSaturation = 1'000'000'000;
// More significant digits than this cannot move the rounding of a typed
// value; the rest is kept as one sticky digit.
constexpr std::size_t kMaxSignificantDigits = 800;
// Decimal exponents (value = 0.d1d2... * 10^e) outside this window are
// beyond the extended range on either side.
constexpr long long kLargestDecimalExponent = 4933;
constexpr long long kSmallestDecimalExponent = -4960;

long long ReadExponent(std::string_view digits) {
    long long value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), kExponentSaturation);
    return value;
}

} // namespace

std::optional<long double> ParseRealText(std::string_view text, std::string_view decimalSymbol) {
    if (decimalSymbol.empty())
        decimalSymbol = ".";

    std::size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    const std::size_t intBegin = pos;
    pos = SkipDigits(text, pos);
    const std::string_view intDigits = text.substr(intBegin, pos - intBegin);
    std::string_view fracDigits;
    bool hasSeparator = false;
    if (text.substr(pos).starts_with(decimalSymbol)) {
        hasSeparator = true;
        pos += decimalSymbol.size();
        const std::size_t fracBegin = pos;
        pos = SkipDigits(text, pos);
        fracDigits = text.substr(fracBegin, pos - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty() && !hasSeparator)
        return std::nullopt;

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        const std::size_t expBegin = pos;
        pos = SkipDigits(text, pos);
        exponent = ReadExponent(text.substr(expBegin, pos - expBegin));
        if (negativeExponent)
            exponent = -exponent;
    }
    if (SkipBlanks(text, pos) != text.size())
        return std::nullopt;

    // Normalise to 0.d1d2... * 10^decimalExponent with d1 non-zero.
    long long decimalExponent = static_cast<long long>(intDigits.size());
    std::string significant;
    bool sticky = false;
    // Each leading zero, before or after the point, moves the first
    // significant digit one place to the right.
    auto take = [&](std::string_view digits) {
        for (char c : digits) {
            if (significant.empty() && c == '0') {
                --decimalExponent;
                continue;
            }
            if (significant.size() < kMaxSignificantDigits)
                significant.push_back(c);
            else if (c != '0')
                sticky = true;
        }
    };
    take(intDigits);
    take(fracDigits);
    const long double zero = negative ? -0.0L : 0.0L;
    if (significant.empty())
        return zero;
    if (sticky)
        significant.push_back('1');
    decimalExponent += exponent;
    if (decimalExponent > kLargestDecimalExponent)
        return std::nullopt;
    if (decimalExponent < kSmallestDecimalExponent)
        return zero;

    const std::string normalised = "0." + significant + "e" + std::to_string(decimalExponent);
    long double value = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (error == std::errc::result_out_of_range)
        return decimalExponent > 0 ? std::nullopt : std::optional<long double>(zero);
    if (error != std::errc() || end != normalised.data() + normalised.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t digitsBegin = pos;
    pos = SkipDigits(text, pos);
    if (pos == digitsBegin || pos != text.size())
        return std::nullopt;

    constexpr long long kLimit = 1LL << 31; // magnitude of INT32_MIN
    long long magnitude = 0;
    for (char c : text.substr(digitsBegin)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit)
            return std::nullopt;
    }
    if (!negative && magnitude == kLimit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace kalvera
