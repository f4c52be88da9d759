#include "calc/text_number.h"

#include "calc/decimal_value.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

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
// Significant digits kept; any non-zero digit after them is kept as one
// sticky digit. Why this many: a text rounds one way or the other only across
// a boundary, the midpoint between two neighbouring extended numbers (of the
// normal range, the smallest normal and the largest subnormal, or the
// largest finite number and 2^16384). Each is an odd multiple of 2^-16446
// below 2^16384: (2m + 1) x 2^-n = (2m + 1) x 5^n x 10^-n with 2m + 1 < 2^65
// and n <= 16446, or an integer below 2^16384. Written out, the first kind
// has at most the 11515 significant digits of (2^65 - 1) x 5^16446, the
// second at most 4933. A text cut after its first 11515 significant digits,
// with a 1 appended when anything non-zero was cut, lies strictly between
// the same two multiples of its 11515th digit's unit as the whole text, so
// no boundary lies between the two: both round alike. (800 digits, enough
// near 1, let texts around 2^-1200 round the wrong way.)
constexpr std::size_t kMaxSignificantDigits = 11515;
// Decimal exponents (value = 0.d1d2... * 10^e) outside this window are
// beyond the extended range on either side.
constexpr long long kLargestDecimalExponent = 4933;
constexpr long long kSmallestDecimalExponent = -4960;

// 10^n is exact in extended up to n = 27: 5^27 still fits 64 bits.
constexpr long long kMaxExactScale = 27;
constexpr auto kExactPowersOfTen = [] {
    std::array<Extended, kMaxExactScale + 1> powers{};
    std::uint64_t fivePower = 1;
    for (std::size_t n = 0; n < powers.size(); ++n, fivePower *= 5) {
        // 10^n = 5^n x 2^n: the exponent field of 5^n, raised by n.
        const Extended five = fivePower;
        powers[n] = Extended::FromBits(static_cast<std::uint16_t>(five.SignExponent() + n),
                                       five.Significand());
    }
    return powers;
}();

long long ReadExponent(std::string_view digits) {
    long long value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), kExponentSaturation);
    return value;
}

// The value of the digits `intDigits`.`fracDigits` times 10^exponent,
// correctly rounded to extended; std::nullopt beyond the extended range. A
// value that rounds into the subnormal range becomes zero.
std::optional<Extended> DecimalValue(std::string_view intDigits, std::string_view fracDigits,
                                     long long exponent, bool negative) {
    const Extended zero = negative ? -Extended() : Extended();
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

    const Extended value = ExactDecimalValue(
        significant, static_cast<int>(decimalExponent) - static_cast<int>(significant.size()),
        negative);
    if (IsInf(value))
        return std::nullopt;
    if (value.BiasedExponent() == 0)
        return zero;
    return value;
}

// Most typed numbers have at most 19 significant digits and a small scale:
// then the digits form an exact 64-bit integer, read while the text is
// scanned, and one multiplication or division by an exact power of ten
// rounds correctly, as the general path would.
constexpr int kMaxShortDigits = 19; // below 2^64

struct TShortMantissa {
    std::uint64_t value = 0;
    // Significant digits seen, counted up to one past kMaxShortDigits; from
    // there `value` is no longer the digits' value.
    int digits = 0;
};

// Skips the digits from `pos` and reads them into `mantissa`.
std::size_t ReadDigits(std::string_view text, std::size_t pos, TShortMantissa &mantissa) {
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
        if (mantissa.digits == 0 && digit == 0)
            continue;
        if (mantissa.digits <= kMaxShortDigits) {
            ++mantissa.digits;
            mantissa.value = mantissa.value * 10 + digit;
        }
    }
    return pos;
}

std::optional<Extended> ShortDecimalValue(const TShortMantissa &mantissa, long long scale,
                                          bool negative) {
    if (mantissa.digits > kMaxShortDigits || scale > kMaxExactScale || scale < -kMaxExactScale)
        return std::nullopt;
    Extended value = mantissa.value;
    if (scale > 0)
        value *= kExactPowersOfTen[static_cast<std::size_t>(scale)];
    else if (scale < 0)
        value /= kExactPowersOfTen[static_cast<std::size_t>(-scale)];
    return negative ? -value : value;
}

} // namespace

std::optional<Extended> ParseRealText(std::string_view text, std::string_view decimalSymbol) {
    if (decimalSymbol.empty())
        decimalSymbol = ".";

    std::size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    TShortMantissa mantissa;
    const std::size_t intBegin = pos;
    pos = ReadDigits(text, pos, mantissa);
    const std::string_view intDigits = text.substr(intBegin, pos - intBegin);
    std::string_view fracDigits;
    bool hasSeparator = false;
    // The first byte decides most texts without a call to compare the rest.
    if (pos < text.size() && text[pos] == decimalSymbol.front() &&
        text.substr(pos).starts_with(decimalSymbol)) {
        hasSeparator = true;
        pos += decimalSymbol.size();
        const std::size_t fracBegin = pos;
        pos = ReadDigits(text, pos, mantissa);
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

    const long long scale = exponent - static_cast<long long>(fracDigits.size());
    if (auto value = ShortDecimalValue(mantissa, scale, negative))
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
