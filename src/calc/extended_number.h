// The 80-bit extended number of the calculation, in software: a sign, a
// 15-bit exponent biased by 16383 and a 64-bit significand with an explicit
// integer bit, as the x87 unit holds it. Every operation rounds to nearest
// with ties to even, keeps gradual underflow, signed zeros, infinities and
// NaNs, and gives bit for bit what the x87 unit gives at 64-bit precision,
// on every machine.
//
//   Extended(0.5f) + Extended(0.25)           -> 0.75, exactly
//   Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD) is 0.1 rounded to extended
//   ToFloat(Extended(1) / Extended(3))        -> 0x3EAAAAAB
//
// Operations never trap and set no flag; the calculation checks for its
// faults before they happen (calc/extended.h).
#pragma once

#include "calc/bit_cast.h"

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

namespace kalvera {

__extension__ using TUInt128 = unsigned __int128;

class Extended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    // +0.
    constexpr Extended() = default;

    // Widening is exact; a signalling NaN becomes quiet, as loading it does.
    // A double literal widens as the double it is: Extended(0.1) is not 0.1
    // rounded to extended, so extended constants are written as bit patterns,
    // and a double must be widened on purpose (explicit), never by a stray
    // literal in an expression of extended numbers.
    constexpr Extended(float value) : Extended(Widen(BitCast<std::uint32_t>(value), 23, 8)) {}
    constexpr explicit Extended(double value)
        : Extended(Widen(BitCast<std::uint64_t>(value), 52, 11)) {}
    template <std::integral Integer> constexpr Extended(Integer value) {
        bool negative = false;
        auto magnitude = static_cast<std::uint64_t>(value);
        if constexpr (std::signed_integral<Integer>) {
            negative = value < 0;
            if (negative)
                magnitude = ~magnitude + 1;
        }
        *this = FromMagnitude(negative, magnitude);
    }

    // The number with these fields: bit 15 of `signExponent` is the sign,
    // bits 0-14 the biased exponent.
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended number;
        number.signExponent_ = signExponent;
        number.significand_ = significand;
        return number;
    }

    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr int BiasedExponent() const { return signExponent_ & kExponentMask; }
    constexpr bool SignBit() const { return (signExponent_ & kSignBit) != 0; }

    // a + b, a - b, a x b and a / b are defined below the class.
    Extended &operator+=(Extended b);
    Extended &operator-=(Extended b);
    Extended &operator*=(Extended b);
    Extended &operator/=(Extended b);
    // Flips the sign bit only, NaNs and zeros included.
    friend constexpr Extended operator-(Extended a) {
        a.signExponent_ ^= kSignBit;
        return a;
    }

    // IEEE comparisons: a NaN is unordered with everything, -0 equals +0.
    friend bool operator==(Extended a, Extended b);
    inline friend std::partial_ordering operator<=>(Extended a, Extended b);

  private:
    // An IEEE binary number's bits with `fractionBits` and `exponentBits`.
    static constexpr Extended Widen(std::uint64_t bits, int fractionBits, int exponentBits) {
        const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
        const auto sign = static_cast<std::uint16_t>(negative ? kSignBit : 0);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
        const int allOnes = (1 << exponentBits) - 1;
        const int biased = static_cast<int>(bits >> fractionBits) & allOnes;
        const int bias = allOnes >> 1;
        const int shift = 63 - fractionBits;
        if (biased == allOnes) {
            constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
            const std::uint64_t payload = fraction << shift;
            return FromBits(sign | kExponentMask,
                            kIntegerBit | (payload == 0 ? 0 : payload | kQuietBit));
        }
        if (biased == 0) {
            if (fraction == 0)
                return FromBits(sign, 0);
            // A subnormal: fraction x 2^(1 - bias - fractionBits).
            const int zeros = std::countl_zero(fraction);
            return FromBits(
                sign | static_cast<std::uint16_t>(kBias + 1 - bias - fractionBits + 63 - zeros),
                fraction << zeros);
        }
        return FromBits(sign | static_cast<std::uint16_t>(biased - bias + kBias),
                        kIntegerBit | (fraction << shift));
    }

    static constexpr Extended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0)
            return Extended();
        const int zeros = std::countl_zero(magnitude);
        return FromBits(
            static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - zeros)),
            magnitude << zeros);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr bool IsNaN(Extended x) {
    return x.BiasedExponent() == Extended::kExponentMask &&
           (x.Significand() & ~Extended::kIntegerBit) != 0;
}
constexpr bool IsInf(Extended x) {
    return x.BiasedExponent() == Extended::kExponentMask &&
           (x.Significand() & ~Extended::kIntegerBit) == 0;
}
constexpr bool IsFinite(Extended x) {
    return x.BiasedExponent() != Extended::kExponentMask;
}
constexpr bool IsZero(Extended x) {
    return x.BiasedExponent() == 0 && x.Significand() == 0;
}
constexpr bool SignBit(Extended x) {
    return x.SignBit();
}
constexpr Extended Abs(Extended x) {
    return Extended::FromBits(x.SignExponent() & Extended::kExponentMask, x.Significand());
}
// Finite, non-zero and not subnormal, with the integer bit set.
constexpr bool IsNormal(Extended x) {
    return static_cast<unsigned>(x.BiasedExponent() - 1) < Extended::kExponentMask - 1u &&
           (x.Significand() & Extended::kIntegerBit) != 0;
}

// Narrowing rounds to nearest, ties to even, with gradual underflow; beyond
// the target's range the result is an infinity. A NaN keeps its sign and the
// top of its payload and becomes quiet.
inline float ToFloat(Extended x);
double ToDouble(Extended x);

// (-1)^negative x bits x 2^exponent, rounded once to the nearest extended
// number; `sticky` stands for non-zero bits below bit 0 of `bits`. Beyond the
// extended range the result is an infinity, below it a subnormal or zero.
Extended RoundToExtended(bool negative, TUInt128 bits, int exponent, bool sticky = false);

// value >> shift, every bit shifted out folded into bit 0 (the sticky bit),
// so that a rounding of what remains still knows whether the exact value lay
// above it. A shift of 128 or more leaves only that bit.
//
//   ShiftRightSticky(0b1011, 2) -> 0b11    ShiftRightSticky(0b1000, 2) -> 0b10
constexpr TUInt128 ShiftRightSticky(TUInt128 value, int shift) {
    if (shift <= 0)
        return value;
    if (shift >= 128)
        return value != 0 ? 1 : 0;
    const bool lost = (value & ((TUInt128{1} << shift) - 1)) != 0;
    return (value >> shift) | (lost ? 1 : 0);
}

// The full 128-bit product of two 64-bit numbers, in 64-bit arithmetic: four
// 32-bit products and their carries. WebAssembly has no wider multiply, and
// the compiler's 128-bit multiply there is a library call that also
// multiplies the upper halves, which are zero here.
constexpr TUInt128 MultiplyWideInHalves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLowHalf = 0xFFFFFFFF;
    const std::uint64_t low = (a & kLowHalf) * (b & kLowHalf);
    const std::uint64_t crossA = (a >> 32) * (b & kLowHalf);
    const std::uint64_t crossB = (a & kLowHalf) * (b >> 32);
    const std::uint64_t high = (a >> 32) * (b >> 32);
    // Below 3 x 2^32: no carry is lost.
    const std::uint64_t middle = (low >> 32) + (crossA & kLowHalf) + (crossB & kLowHalf);
    const std::uint64_t top = high + (crossA >> 32) + (crossB >> 32) + (middle >> 32);
    return (TUInt128{top} << 64) | ((middle << 32) | (low & kLowHalf));
}

// a x b in full: one instruction on x86-64 and ARM64.
constexpr TUInt128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__) || defined(__aarch64__)
    return TUInt128{a} * b;
#else
    return MultiplyWideInHalves(a, b);
#endif
}

// The operations' general paths, out of line, and the usual case's pieces
// that the operators below are made of. The operators call a general path
// only when their operands are not both normal, and the paths test for
// that case no more (they would still be right in it, only slower).
namespace extended_detail {

Extended Add(Extended a, Extended b, bool subtract);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
float ToFloat(Extended x);
std::partial_ordering Compare(Extended a, Extended b);

// `bits` (bit 127 set) x 2^(exponent - 127), rounded to extended, for a
// result that may leave the normal range.
Extended RoundAnyRange(bool negative, TUInt128 bits, int exponent);

// The same, quickly for the usual result well inside the normal range.
inline Extended RoundNormalised(bool negative, TUInt128 bits, int exponent) {
    constexpr auto kHalf = std::uint64_t{1} << 63; // one half of the last place
    int biased = exponent + Extended::kBias;
    if (biased < 1 || biased >= Extended::kExponentMask - 1) [[unlikely]]
        return RoundAnyRange(negative, bits, exponent);
    auto significand = static_cast<std::uint64_t>(bits >> 64);
    const auto rest = static_cast<std::uint64_t>(bits);
    const bool up = rest > kHalf || (rest == kHalf && (significand & 1) != 0);
    significand += up ? 1 : 0;
    if (significand == 0) [[unlikely]] {
        significand = Extended::kIntegerBit;
        ++biased;
    }
    return Extended::FromBits(
        static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | biased), significand);
}

// a + b or a - b of two normal numbers, straight from their fields.
inline Extended AddNormals(Extended a, Extended b, bool subtract) {
    int larger = a.BiasedExponent();
    int smaller = b.BiasedExponent();
    std::uint64_t large = a.Significand();
    std::uint64_t small = b.Significand();
    bool negative = a.SignBit();
    bool otherNegative = b.SignBit() != subtract;
    if (larger < smaller || (larger == smaller && large < small)) {
        std::swap(larger, smaller);
        std::swap(large, small);
        std::swap(negative, otherNegative);
    }
    const int distance = larger - smaller;
    const int exponent = larger - Extended::kBias;
    if (distance < 64) [[likely]] {
        // In units of the larger operand's last place, the smaller one is
        // `aligned` and a fraction `lost` (64 bits below that place): both
        // exact, so the sum or difference below is exact too, and one
        // rounding of it is the correctly rounded result.
        const std::uint64_t aligned = small >> distance;
        const std::uint64_t lost = distance == 0 ? 0 : small << (64 - distance);
        if (negative == otherNegative) {
            const std::uint64_t sum = large + aligned;
            if (sum >= large) // no carry out of the top bit
                return RoundNormalised(negative, (TUInt128{sum} << 64) | lost, exponent);
            // One place to the right: the carry becomes the integer bit and
            // the last bit joins the fraction, whose own last bit is zero
            // (`lost` was shifted left by at least one place).
            const std::uint64_t fraction = (sum << 63) | (lost >> 1);
            return RoundNormalised(negative,
                                   (TUInt128{(sum >> 1) | Extended::kIntegerBit} << 64) | fraction,
                                   exponent + 1);
        }
        // large.0 - aligned.lost, borrowing from the integer part when the
        // fraction is not zero; never negative, as |a| >= |b|.
        const TUInt128 difference =
            (TUInt128{large - aligned - (lost != 0 ? 1 : 0)} << 64) | (0 - lost);
        if (difference == 0)
            return Extended(); // exact cancellation is +0 when rounding to nearest
        const auto highWord = static_cast<std::uint64_t>(difference >> 64);
        const int zeros = highWord != 0
                              ? std::countl_zero(highWord)
                              : 64 + std::countl_zero(static_cast<std::uint64_t>(difference));
        return RoundNormalised(negative, difference << zeros, exponent - zeros);
    }
    // 64 places or more apart: the smaller operand lies wholly below the
    // larger one's last place. Bits 126..63 hold the larger significand,
    // below it the smaller one with every bit shifted out of the 128 kept
    // as a sticky bit, which is all the rounding needs of them (a
    // difference normalises left by at most one bit here).
    const TUInt128 high = TUInt128{large} << 63;
    const TUInt128 low = ShiftRightSticky(TUInt128{small} << 63, distance);
    if (negative == otherNegative) {
        const TUInt128 sum = high + low;
        if ((sum >> 127) != 0)
            return RoundNormalised(negative, sum, exponent + 1);
        return RoundNormalised(negative, sum << 1, exponent);
    }
    const TUInt128 difference = high - low;
    if ((difference >> 126) != 0)
        return RoundNormalised(negative, difference << 1, exponent);
    return RoundNormalised(negative, difference << 2, exponent - 1);
}

// The 128-bit numerator (numeratorHigh x 2^64 + numeratorLow) over divisor:
// quotient and remainder. Needs a divisor with its top bit set and
// numeratorHigh < divisor, so that the quotient fits in 64 bits (x86-64's
// divq raises a divide error otherwise).
struct TQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// The same in 64-bit arithmetic, for machines without a 128-by-64-bit
// division (ARM, WebAssembly), where the compiler's 128-bit division is a
// slow library loop: two quotient digits of 32 bits, each estimated from the
// divisor's top half and corrected at most twice (Knuth's algorithm D for a
// two-digit quotient, which the divisor's top bit makes valid).
constexpr TQuotient DivideWideInHalves(std::uint64_t numeratorHigh, std::uint64_t numeratorLow,
                                       std::uint64_t divisor) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & (kBase - 1);
    const std::uint64_t numeratorMiddle = numeratorLow >> 32;
    const std::uint64_t numeratorBottom = numeratorLow & (kBase - 1);
    // One 32-bit digit of (top x 2^32 + next) / divisor, top < divisor.
    const auto digit = [&](std::uint64_t top, std::uint64_t next) {
        std::uint64_t estimate = top / divisorHigh;
        std::uint64_t rest = top - estimate * divisorHigh;
        while (estimate >= kBase || estimate * divisorLow > ((rest << 32) | next)) {
            --estimate;
            rest += divisorHigh;
            if (rest >= kBase)
                break;
        }
        return estimate;
    };
    const std::uint64_t quotientHigh = digit(numeratorHigh, numeratorMiddle);
    // The partial remainder, below the divisor; the products wrap modulo
    // 2^64 to exactly what is left.
    const std::uint64_t partial = (numeratorHigh << 32) + numeratorMiddle - quotientHigh * divisor;
    const std::uint64_t quotientLow = digit(partial, numeratorBottom);
    const std::uint64_t remainder = (partial << 32) + numeratorBottom - quotientLow * divisor;
    return {(quotientHigh << 32) | quotientLow, remainder};
}

inline TQuotient DivideWide(std::uint64_t numeratorHigh, std::uint64_t numeratorLow,
                            std::uint64_t divisor) {
#if defined(__x86_64__)
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    asm("divq %4"
        : "=a"(quotient), "=d"(remainder)
        : "a"(numeratorLow), "d"(numeratorHigh), "rm"(divisor)
        : "cc");
    return {quotient, remainder};
#else
    return DivideWideInHalves(numeratorHigh, numeratorLow, divisor);
#endif
}

// x / y of two significands with their integer bits set, rounded once:
// (-1)^negative x (x / y) x 2^exponent.
inline Extended DivideSignificands(bool negative, std::uint64_t x, std::uint64_t y, int exponent) {
    // A 64-bit quotient with its integer bit set: the numerator is the
    // dividend's significand times 2^63, or times 2^64 when it is the smaller.
    TQuotient q{};
    if (x >= y) {
        q = DivideWide(x >> 1, x << 63, y);
    } else {
        q = DivideWide(x, 0, y);
        --exponent;
    }
    // The low word tells the rounding what the remainder is worth: above a
    // half, exactly a half, below it, or nothing (2r against y, as r against
    // y - r, which cannot overflow).
    const std::uint64_t other = y - q.remainder;
    std::uint64_t rest = 0;
    if (q.remainder > other)
        rest = (std::uint64_t{1} << 63) | 1;
    else if (q.remainder == other)
        rest = std::uint64_t{1} << 63;
    else if (q.remainder != 0)
        rest = 1;
    return RoundNormalised(negative, (TUInt128{q.quotient} << 64) | rest, exponent);
}

} // namespace extended_detail

// The four operations are never inlined: one shared copy of each. A request
// is some nine thousand instructions, nearly all of them straight-line code
// run once; with each operation's usual path inlined at every call site that
// code outgrew the processor's cache of decoded instructions, and a request
// took a fifth longer than it does with these calls (bench_calc). Their
// bodies stay in this header, in sight of every caller: moved out of sight
// into extended_number.cpp, the same calls gave back most of that gain.
[[gnu::noinline]] inline Extended operator+(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return extended_detail::AddNormals(a, b, false);
    return extended_detail::Add(a, b, false);
}

[[gnu::noinline]] inline Extended operator-(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return extended_detail::AddNormals(a, b, true);
    return extended_detail::Add(a, b, true);
}

[[gnu::noinline]] inline Extended operator*(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        // Two integer bits make a product in [2^126, 2^128): one bit of
        // normalisation at most.
        TUInt128 product = MultiplyWide(a.Significand(), b.Significand());
        int exponent = a.BiasedExponent() + b.BiasedExponent() - 2 * Extended::kBias + 1;
        if ((product >> 127) == 0) {
            product <<= 1;
            --exponent;
        }
        return extended_detail::RoundNormalised(a.SignBit() != b.SignBit(), product, exponent);
    }
    return extended_detail::Multiply(a, b);
}

[[gnu::noinline]] inline Extended operator/(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return extended_detail::DivideSignificands(a.SignBit() != b.SignBit(), a.Significand(),
                                                   b.Significand(),
                                                   a.BiasedExponent() - b.BiasedExponent());
    return extended_detail::Divide(a, b);
}

inline Extended &Extended::operator+=(Extended b) {
    return *this = *this + b;
}
inline Extended &Extended::operator-=(Extended b) {
    return *this = *this - b;
}
inline Extended &Extended::operator*=(Extended b) {
    return *this = *this * b;
}
inline Extended &Extended::operator/=(Extended b) {
    return *this = *this / b;
}

inline std::partial_ordering operator<=>(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) [[likely]] {
        if (a.SignBit() != b.SignBit())
            return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
        // The exponent field above the significand orders the magnitudes.
        const auto magnitude = [](Extended x) {
            const auto exponent = static_cast<std::uint64_t>(x.BiasedExponent());
            return (TUInt128{exponent} << 64) | TUInt128{x.Significand()};
        };
        const TUInt128 ma = magnitude(a);
        const TUInt128 mb = magnitude(b);
        if (ma == mb)
            return std::partial_ordering::equivalent;
        return (ma < mb) != a.SignBit() ? std::partial_ordering::less
                                        : std::partial_ordering::greater;
    }
    return extended_detail::Compare(a, b);
}

inline float ToFloat(Extended x) {
    // A normal number that stays a normal float: keep 24 of the 64 bits and
    // round on the other 40.
    constexpr int kDropped = 40;
    constexpr std::uint64_t kHalfUlp = std::uint64_t{1} << (kDropped - 1);
    const int biased = x.BiasedExponent() - Extended::kBias + 127;
    if (IsNormal(x) && biased >= 1 && biased <= 254) [[likely]] {
        const std::uint64_t kept = x.Significand() >> kDropped;
        const std::uint64_t rest = x.Significand() & ((kHalfUlp << 1) - 1);
        const bool up = rest > kHalfUlp || (rest == kHalfUlp && (kept & 1) != 0);
        // The integer bit of `kept` lands in the exponent field and raises
        // it by one; a carry out of the fraction raises it once more.
        const auto bits =
            static_cast<std::uint32_t>((std::uint64_t(biased - 1) << 23) + kept + (up ? 1 : 0));
        if ((bits >> 23) <= 254) [[likely]]
            return BitCast<float>(bits | (x.SignBit() ? 0x80000000u : 0u));
    }
    return extended_detail::ToFloat(x);
}

} // namespace kalvera
