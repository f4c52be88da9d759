#include "report/significant_digits.h"

#include "calc/big_unsigned.h"
#include "report/powers_of_ten.h"

#include <bit>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

namespace {

constexpr int kDigitCount = 18;
constexpr std::uint64_t kLowestDigits = 100'000'000'000'000'000;   // 10^17
constexpr std::uint64_t kBeyondDigits = 1'000'000'000'000'000'000; // 10^18

// Significand x 2^Exponent, exactly.
struct TBinary {
    std::uint64_t Significand;
    int Exponent;
};

// The extended number's fields: a 64-bit significand with an explicit
// integer bit and a 15-bit biased exponent.
TBinary Decompose(Extended magnitude) {
    constexpr int kFractionBits = 63;
    const int biased = magnitude.BiasedExponent();
    // Subnormals share the scale of the smallest normal numbers.
    return {magnitude.Significand(), (biased == 0 ? 1 : biased) - Extended::kBias - kFractionBits};
}

struct TScaled {
    TUInt128 Floor; // the integer part of the scaled value
    bool RoundUp;   // the fraction is above one half, or exactly half on an odd integer part
};

bool RoundsUp(TUInt128 floor, TUInt128 remainder, TUInt128 divisor) {
    const TUInt128 rest = divisor - remainder;
    return remainder > rest || (remainder == rest && (floor & 1) != 0);
}

// binary x 10^scale, exactly in 128-bit integers; std::nullopt when the
// numbers involved do not fit.
std::optional<TScaled> Scale(TBinary binary, int scale) {
    if (scale > kLargestExactPowerOfTen || scale < -kLargestExactPowerOfTen)
        return std::nullopt;
    TUInt128 numerator = binary.Significand;
    if (scale > 0)
        numerator *= PowerOfTen(scale);
    if (binary.Exponent > 0) {
        if (binary.Exponent >= 128 || (numerator >> (128 - binary.Exponent)) != 0)
            return std::nullopt;
        numerator <<= binary.Exponent;
    }
    const int shift = binary.Exponent < 0 ? -binary.Exponent : 0;

    if (scale >= 0) {
        if (shift == 0)
            return TScaled{numerator, false};
        if (shift >= 128)
            return std::nullopt;
        const TUInt128 floor = numerator >> shift;
        const TUInt128 remainder = numerator - (floor << shift);
        return TScaled{floor, RoundsUp(floor, remainder, TUInt128{1} << shift)};
    }

    if (shift >= 64)
        return std::nullopt;
    const TUInt128 divisor = TUInt128{PowerOfTen(-scale)} << shift;
    const TUInt128 floor = numerator / divisor;
    return TScaled{floor, RoundsUp(floor, numerator - floor * divisor, divisor)};
}

// floor(n log10 2), close enough for a first guess of the decimal exponent.
int FloorLog10OfPowerOfTwo(int n) {
    return (n * 78913) >> 18;
}

// The slow road for magnitudes far from the report's usual range: the exact
// decimal expansion of significand x 2^exponent from big integers (as
// significand x 5^-exponent / 10^-exponent below one), rounded to 18 digits.
TSignificantDigits FromExactDecimal(TBinary binary) {
    TBigUnsigned value(binary.Significand);
    int decimalShift = 0;
    if (binary.Exponent >= 0) {
        value.ShiftLeft(binary.Exponent);
    } else {
        value.MultiplyByPowerOfFive(-binary.Exponent);
        decimalShift = binary.Exponent;
    }
    // Nine digits at a time from the bottom, least significant first.
    std::string reversed;
    while (!value.IsZero()) {
        std::uint32_t chunk = value.DivideSmall(1'000'000'000);
        for (int i = 0; i < 9; ++i, chunk /= 10)
            reversed.push_back(static_cast<char>('0' + chunk % 10));
    }
    // The last chunk may have brought zeros in front of the first digit.
    while (!reversed.empty() && reversed.back() == '0')
        reversed.pop_back();
    const std::string digits(reversed.rbegin(), reversed.rend());
    const int exponent = static_cast<int>(digits.size()) + decimalShift;

    std::uint64_t kept = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kDigitCount); ++i)
        kept = kept * 10 + (i < digits.size() ? static_cast<std::uint64_t>(digits[i] - '0') : 0);
    if (digits.size() > static_cast<std::size_t>(kDigitCount)) {
        const std::string_view tail = std::string_view(digits).substr(kDigitCount);
        const bool aboveHalf = tail[0] > '5' || (tail[0] == '5' && tail.find_first_not_of('0', 1) !=
                                                                       std::string::npos);
        const bool half = tail[0] == '5' && !aboveHalf;
        if (aboveHalf || (half && kept % 2 != 0))
            ++kept;
    }
    if (kept == kBeyondDigits)
        return {kLowestDigits, exponent + 1};
    return {kept, exponent};
}

} // namespace

TSignificantDigits SignificantDigits18(Extended magnitude) {
    const TBinary binary = Decompose(magnitude);
    // magnitude lies in [2^(bits - 1), 2^bits), so e is the guess or one more.
    const int bits = 64 - std::countl_zero(binary.Significand) + binary.Exponent;
    int exponent = FloorLog10OfPowerOfTwo(bits - 1) + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<TScaled> scaled = Scale(binary, kDigitCount - exponent);
        if (!scaled)
            break;
        if (scaled->Floor >= kBeyondDigits) {
            ++exponent;
            continue;
        }
        if (scaled->Floor < kLowestDigits) {
            --exponent;
            continue;
        }
        const std::uint64_t digits =
            static_cast<std::uint64_t>(scaled->Floor) + (scaled->RoundUp ? 1 : 0);
        if (digits == kBeyondDigits)
            return {kLowestDigits, exponent + 1};
        return {digits, exponent};
    }
    return FromExactDecimal(binary);
}

} // namespace kalvera
