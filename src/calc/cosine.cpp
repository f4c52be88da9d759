#include "calc/cosine.h"

#include "calc/bit_cast.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace kalvera {

// Everything below is integer arithmetic: the angle's bits are read as
// integers, the reduction and the series work in 128-bit fixed point, and
// only the final rounding makes an extended number. No step touches the
// hardware floating-point unit, so the caller's rounding mode and flags
// cannot change the result and are never changed by it.

namespace {

constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << 52;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentOffset = 1075; // bias 1023 plus the 52 fraction bits

// |x| as the bit pattern of a positive double: for those the patterns order
// as the values do, infinities and NaNs above every finite one.
constexpr std::uint64_t MagnitudeBits(double x) {
    return BitCast<std::uint64_t>(x) & ~kDoubleSignBit;
}

// The top 128 bits of the 256-bit product a x b, rounded down (exact floor).
constexpr TUInt128 MultiplyHigh(TUInt128 a, TUInt128 b) {
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const TUInt128 cross1 = MultiplyWide(a1, b0);
    const TUInt128 cross0 = MultiplyWide(a0, b1);
    const TUInt128 middle = (MultiplyWide(a0, b0) >> 64) + static_cast<std::uint64_t>(cross1) +
                            static_cast<std::uint64_t>(cross0);
    return MultiplyWide(a1, b1) + (cross1 >> 64) + (cross0 >> 64) + (middle >> 64);
}

// Fixed point: "Q127" numbers are integers standing for n / 2^127 (one
// integer bit, for values up to 1 inclusive); "Q128" ones for n / 2^128.

// 1 / n! in Q127, rounded to nearest; n! fits 128 bits up to n = 34.
constexpr TUInt128 InverseFactorial(int n) {
    TUInt128 factorial = 1;
    for (int i = 2; i <= n; ++i)
        factorial *= static_cast<unsigned>(i);
    return ((TUInt128{1} << 127) + factorial / 2) / factorial;
}

// The series' coefficients 1 / (2k + first)!, k = 0..15, for the cosine
// (first = 0) and the sine (first = 1). With |r| <= pi/4, z = r^2 <= 0.617,
// the first term left out is below 2^-129 (cosine, z^16 / 32!) and 2^-134
// (sine, z^16 / 33!).
constexpr int kTerms = 16;
template <int First>
constexpr std::array<TUInt128, kTerms> kCoefficients = [] {
    std::array<TUInt128, kTerms> coefficients{};
    for (int k = 0; k < kTerms; ++k)
        coefficients[static_cast<std::size_t>(k)] = InverseFactorial(2 * k + First);
    return coefficients;
}();

// Sum of (-1)^k c_k z^k, z in Q128 below 0.62, split as E - z O with
// w = z^2: E = c_0 + c_2 w + c_4 w^2 + ... and O = c_1 + c_3 w + ..., each
// by Horner's rule from its last term (t = c + w t). The two chains of eight
// steps do not wait for each other, so the series takes half the dependent
// multiplications of one chain over all sixteen terms; the cosine's latency
// is a good part of a whole calculation's. Both sums have positive terms
// only and stay below 2 (E < 1.02, O < 0.51 for either series), and
// E - z O > 0.89, so unsigned Q127 arithmetic never wraps. Each step adds
// under 1.5 units of 2^-127 (the coefficient's rounding and MultiplyHigh's
// floor) and scales the error carried in by w < 0.39, so each sum is within
// 1.5 / (1 - 0.39) < 2.5 units; z O adds one unit more and carries O's
// error times z < 0.62: under 5.1 units of 2^-127 in all.
TUInt128 Series(const std::array<TUInt128, kTerms> &c, TUInt128 z) {
    const TUInt128 w = MultiplyHigh(z, z);
    TUInt128 even = c[kTerms - 2];
    TUInt128 odd = c[kTerms - 1];
    for (int k = kTerms - 2; k > 0; k -= 2) {
        even = c[static_cast<std::size_t>(k - 2)] + MultiplyHigh(even, w);
        odd = c[static_cast<std::size_t>(k - 1)] + MultiplyHigh(odd, w);
    }
    return even - MultiplyHigh(odd, z);
}

// pi / 2 in Q127, rounded to nearest (the next bits are 0x29...).
constexpr TUInt128 kHalfPi = (TUInt128{0xC90FDAA22168C234} << 64) | 0xC4C6628B80DC1CD1;
// pi / 4 as a double, the reduction's threshold.
constexpr std::uint64_t kQuarterPiBits = 0x3FE921FB54442D18; // 0x1.921fb54442d18p-1

// The first 320 bits of 2/pi after the binary point, most significant first.
constexpr std::uint64_t kTwoOverPi[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041,
    0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
};
constexpr int kTableWords = 5;

// A non-negative angle Significand x 2^Exponent, the significand's top bit
// set (zero: Significand 0).
struct TAngle {
    TUInt128 Significand = 0;
    int Exponent = 0;
};

// x = k pi/2 + r with |r| <= pi/4; Quadrant is k mod 4.
struct TReduced {
    int Quadrant = 0;
    bool Negative = false; // the sign of r
    TAngle Rest;
};

// The positive finite double with these bits, exactly.
TAngle AngleOf(std::uint64_t bits) {
    const int biased = static_cast<int>(bits >> kDoubleFractionBits);
    const std::uint64_t fraction = bits & (kDoubleHiddenBit - 1);
    // Subnormals never get here (the cosine of anything below 2^-32 is 1).
    const std::uint64_t m = fraction | kDoubleHiddenBit;
    constexpr int kShift = 127 - kDoubleFractionBits;
    return {TUInt128{m} << kShift, biased - kDoubleExponentOffset - kShift};
}

// x times 2/pi exactly enough: x = m 2^e with a 53-bit m and e in
// [-53, 0], the product m x table has its units bit at 320 - e, and the
// 192 bits below it hold the fraction of a quarter turn to within 2^-191
// (the table's truncation costs below 2^-260). The worst case is the double
// below 2^53 closest to a multiple of pi/2: 0x1.6c6cbc45dc8dep+5, whose
// fraction is 2^-61.1 (found from the continued fraction of 2^(e-52) 2/pi
// in every binade; no double below 2^53 comes closer). The fraction's first
// 128 bits are then still right to 2^-129 relative.
TReduced Reduce(std::uint64_t bits) {
    const int exponent = static_cast<int>(bits >> kDoubleFractionBits) - kDoubleExponentOffset;
    const std::uint64_t m = (bits & (kDoubleHiddenBit - 1)) | kDoubleHiddenBit;

    // product[0] is the least significant word; one spare word reads as zero.
    std::uint64_t product[kTableWords + 2] = {};
    TUInt128 carry = 0;
    for (int i = kTableWords - 1, word = 0; i >= 0; --i, ++word) {
        const TUInt128 partial = MultiplyWide(m, kTwoOverPi[i]) + carry;
        product[word] = static_cast<std::uint64_t>(partial);
        carry = partial >> 64;
    }
    product[kTableWords] = static_cast<std::uint64_t>(carry);
    const auto wordAt = [&product](int bit) {
        const int index = bit / 64;
        const int shift = bit % 64;
        const std::uint64_t low = product[index] >> shift;
        return shift == 0 ? low : low | (product[index + 1] << (64 - shift));
    };

    const int units = 64 * kTableWords - exponent;
    TReduced reduced;
    reduced.Quadrant = static_cast<int>(wordAt(units) & 3);
    // The fraction as three words, f[0] the most significant.
    std::uint64_t f[3] = {wordAt(units - 64), wordAt(units - 128), wordAt(units - 192)};
    if ((f[0] >> 63) != 0) {
        // Past the middle of the quadrant: measure back from the next one.
        ++reduced.Quadrant;
        reduced.Negative = true;
        f[2] = ~f[2] + 1;
        f[1] = ~f[1] + (f[2] == 0 ? 1 : 0);
        f[0] = ~f[0] + (f[2] == 0 && f[1] == 0 ? 1 : 0);
    }
    reduced.Quadrant &= 3;
    int zeros = 0;
    while (f[0] == 0 && zeros < 192) {
        f[0] = f[1];
        f[1] = f[2];
        f[2] = 0;
        zeros += 64;
    }
    if (f[0] == 0)
        return reduced; // r = 0
    const int shift = std::countl_zero(f[0]);
    if (shift != 0) {
        f[0] = (f[0] << shift) | (f[1] >> (64 - shift));
        f[1] = (f[1] << shift) | (f[2] >> (64 - shift));
    }
    zeros += shift;
    // r = fraction x pi/2: a Q128 fraction scaled by 2^-zeros times the Q127
    // half pi; the top half of the product lies in [2^126, 2^128).
    const TUInt128 fraction = (TUInt128{f[0]} << 64) | f[1];
    TUInt128 rest = MultiplyHigh(fraction, kHalfPi);
    int restExponent = -127 - zeros;
    if ((rest >> 127) == 0) {
        rest <<= 1;
        --restExponent;
    }
    reduced.Rest = {rest, restExponent};
    return reduced;
}

// r^2 in Q128 for 0 <= r < 1.
TUInt128 Square(const TAngle &r) {
    // r^2 = S^2 2^(2E), so r^2 2^128 is the top half of S^2 times 2^(2E + 256).
    const int shift = -(2 * r.Exponent + 256);
    return shift >= 128 ? 0 : MultiplyHigh(r.Significand, r.Significand) >> shift;
}

} // namespace

// The error: the reduced angle r is within 2^-124 of its true value,
// relative (the fraction's 128 bits, the Q127 half pi and the product's
// floor), so z = r^2 is within 2^-123 absolute. The cosine series then
// holds its value to within 2^-123 absolute (under 5.1 units of 2^-127 from
// its steps, the truncated tail below 2^-129, w's own floor, which moves the
// sum by under 0.05 of a unit, and z's error, which moves it at most half as
// much), that is 2^-122.5 relative since cos r >= 0.707; the sine, r times
// a series of at least 0.89, to within 2^-120 relative. So
// the value rounds to the nearest extended number unless cos x lies within
// 2^-119 of a midpoint between two extended numbers, that is unless its bits
// 65 to 119 all agree; for the calculation, which stores the cosine as a
// float, the same holds of the float midpoints, and bench/cosine_check
// compares every float pitch in [0, 90] degrees with the x87 unit's cosl.
Extended Cosine(double radians) {
    const std::uint64_t bits = MagnitudeBits(radians);
    // Below 2^-32, 1 - cos x < x^2 / 2 is less than half the extended ulp
    // just below 1, so the cosine rounds to exactly 1.
    constexpr std::uint64_t kRoundsToOneBits = std::uint64_t{1023 - 32} << kDoubleFractionBits;
    if (bits < kRoundsToOneBits)
        return 1;
    TReduced reduced;
    if (bits > kQuarterPiBits)
        reduced = Reduce(bits);
    else
        reduced.Rest = AngleOf(bits);

    // cos(x) for k = 0, 1, 2, 3 quarter turns: cos r, -sin r, -cos r, sin r.
    const TAngle &r = reduced.Rest;
    const TUInt128 z = Square(r);
    if (reduced.Quadrant % 2 == 0)
        return RoundToExtended(reduced.Quadrant == 2, Series(kCoefficients<0>, z), -127);
    const bool negative = (reduced.Quadrant == 1) != reduced.Negative;
    if (r.Significand == 0)
        return negative ? -Extended() : Extended();
    // sin r = r S(z): Significand x 2^Exponent times the Q127 series.
    const TUInt128 sine = MultiplyHigh(r.Significand, Series(kCoefficients<1>, z));
    return RoundToExtended(negative, sine, r.Exponent + 1);
}

} // namespace kalvera
