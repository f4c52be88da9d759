#include "calc/text_number.h"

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

// The value of the digits `intDigits`.`fracDigits` times 10^exponent,
// correctly rounded to extended; std::nullopt beyond the extended range.
std::optional<long double> DecimalValue(std::string_view intDigits, std::string_view fracDigits,
                                        long long exponent, bool negative) {
    const long double zero = negative ? -0.0L : 0.0L;
    // Normalise to 0.d1d2... * 10^decimalExponent with d1 non-zero; each
    // leading zero, before or after the point, moves d1 one place right.
    long long decimalExponent = static_cast<long long>(intDigits.size());
    std::string significant;
    bool sticky = false;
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

// Most typed numbers have at most 19 significant digits and a small scale:
// then the digits form an exact 64-bit integer and one multiplication or
// division by an exact power of ten rounds correctly, as the general path
// would.
std::optional<long double> ShortDecimalValue(std::string_view intDigits,
                                             std::string_view fracDigits, long long exponent,
                                             bool negative) {
    constexpr int kMaxDigits = 19;      // below 2^64
    constexpr long long kMaxScale = 27; // 10^27 is exact in extended
    static constexpr long double kPowersOfTen[kMaxScale + 1] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    std::uint64_t mantissa = 0;
    int digits = 0;
    for (std::string_view part : {intDigits, fracDigits})
        for (char c : part) {
            if (digits == 0 && c == '0')
                continue;
            if (++digits > kMaxDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        }
    const long long scale = exponent - static_cast<long long>(fracDigits.size());
    if (scale > kMaxScale || scale < -kMaxScale)
        return std::nullopt;
    long double value = static_cast<long double>(mantissa);
    if (scale >= 0)
        value *= kPowersOfTen[scale];
    else
        value /= kPowersOfTen[-scale];
    return negative ? -value : value;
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

    if (auto value = ShortDecimalValue(intDigits, fracDigits, exponent, negative))
        return value;
    return DecimalValue(intDigits, fracDigits, exponent, negative);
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
