#include "calc/fp_environment.h"
#include "report/number_format.h"
#include "report/powers_of_ten.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

namespace kalvera {

namespace {

__extension__ typedef unsigned __int128 TUInt128;

constexpr int kDigitCount = 18;
constexpr std::uint64_t kLowestDigits = 100'000'000'000'000'000;   // 10^17
constexpr std::uint64_t kBeyondDigits = 1'000'000'000'000'000'000; // 10^18

// Significand x 2^Exponent, exactly.
struct TBinary {
    std::uint64_t Significand;
    int Exponent;
};

// The x87 extended layout: a 64-bit significand with an explicit integer
// bit, then 15 bits of biased exponent and the sign.
TBinary Decompose(long double magnitude) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&magnitude);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    constexpr int kBias = 16383;
    constexpr int kFractionBits = 63;
    const int biased = signAndExponent & 0x7FFF;
    // Subnormals share the scale of the smallest normal numbers.
    return {significand, (biased == 0 ? 1 : biased) - kBias - kFractionBits};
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

// The slow road for magnitudes far from the report's usual range: glibc's
// printf gives the correctly rounded digits of the exact binary value.
TSignificantDigits FromPrintf(long double magnitude) {
    // printf rounds in the current rounding mode, which must be to nearest.
    TFpEnvironmentScope environment;
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);
    std::uint64_t digits = 0;
    const char *cursor = text;
    // The decimal point follows the C locale, so anything but a digit is skipped.
    for (; *cursor != 'e'; ++cursor)
        if (*cursor >= '0' && *cursor <= '9')
            digits = digits * 10 + static_cast<std::uint64_t>(*cursor - '0');
    ++cursor;
    const bool negative = *cursor == '-';
    int exponent = 0;
    for (++cursor; *cursor != '\0'; ++cursor)
        exponent = exponent * 10 + (*cursor - '0');
    return {digits, (negative ? -exponent : exponent) + 1};
}

} // namespace

TSignificantDigits SignificantDigits18(long double magnitude) {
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
    return FromPrintf(magnitude);
}

} // namespace kalvera
