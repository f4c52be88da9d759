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
    // rounded to extended, so extended constants are written as bit patterns.
    constexpr Extended(float value) : Extended(Widen(BitCast<std::uint32_t>(value), 23, 8)) {}
    constexpr Extended(double value) : Extended(Widen(BitCast<std::uint64_t>(value), 52, 11)) {}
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

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    // Flips the sign bit only, NaNs and zeros included.
    friend constexpr Extended operator-(Extended a) {
        a.signExponent_ ^= kSignBit;
        return a;
    }
    Extended &operator+=(Extended b) { return *this = *this + b; }
    Extended &operator-=(Extended b) { return *this = *this - b; }
    Extended &operator*=(Extended b) { return *this = *this * b; }
    Extended &operator/=(Extended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered with everything, -0 equals +0.
    friend bool operator==(Extended a, Extended b);
    friend std::partial_ordering operator<=>(Extended a, Extended b);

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

// Narrowing rounds to nearest, ties to even, with gradual underflow; beyond
// the target's range the result is an infinity. A NaN keeps its sign and the
// top of its payload and becomes quiet.
float ToFloat(Extended x);
double ToDouble(Extended x);

// (-1)^negative x bits x 2^exponent, rounded once to the nearest extended
// number; `sticky` stands for non-zero bits below bit 0 of `bits`. Beyond the
// extended range the result is an infinity, below it a subnormal or zero.
Extended RoundToExtended(bool negative, TUInt128 bits, int exponent, bool sticky = false);

} // namespace kalvera
