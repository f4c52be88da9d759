// A cheap estimate of a real number, for deciding quickly what the exact
// arithmetic is certain to decide the same way: a signed 31-bit significand
// and a binary exponent, value = Significand x 2^Exponent, every operation
// truncating. It computes on integers alone, so it leaves the floating-point
// unit untouched, as the rest of the calculation does.
//
// Error of one operation: the result is the exact sum, product or quotient
// of the operands times (1 + d) with |d| <= 2^-29, and a sum also carries an
// absolute error of at most 2^-59 of its larger operand. Conversions from
// float and from whole numbers below 2^31 are exact; from extended they
// truncate to 31 bits (|d| <= 2^-30).
#pragma once

#include "calc/bit_cast.h"
#include "calc/extended_number.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace kalvera {

class TRough {
  public:
    constexpr TRough() = default;

    static constexpr TRough Of(std::int64_t whole) { return Normalised(whole, 0); }
    // x finite.
    static constexpr TRough Of(float x) {
        const auto bits = BitCast<std::uint32_t>(x);
        const auto biased = static_cast<int>((bits >> 23) & 0xFF);
        const std::int64_t fraction = bits & 0x7FFFFF;
        // A normal float's significand has its integer bit; a subnormal's has not.
        const std::int64_t significand = biased == 0 ? fraction : fraction | 0x800000;
        return Normalised((bits >> 31) != 0 ? -significand : significand,
                          (biased == 0 ? 1 : biased) - 127 - 23);
    }
    // x finite.
    static constexpr TRough Of(Extended x) {
        if (kalvera::IsZero(x))
            return {};
        const std::uint64_t significand = x.Significand();
        const int zeros = std::countl_zero(significand);
        // The top 31 bits of the significand; a subnormal is shifted up first.
        const auto top = static_cast<std::int64_t>((significand << zeros) >> 33);
        const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
        return {x.SignBit() ? -top : top, biased - Extended::kBias - 63 - zeros + 33};
    }

    // value = Significand() x 2^Exponent(); a non-zero significand's
    // magnitude lies in [2^30, 2^31).
    constexpr std::int64_t Significand() const { return significand_; }
    constexpr int Exponent() const { return exponent_; }
    constexpr bool IsZero() const { return significand_ == 0; }
    constexpr bool IsNegative() const { return significand_ < 0; }
    // |value| lies in [2^Magnitude(), 2^(Magnitude() + 1)); only when non-zero.
    constexpr int Magnitude() const { return exponent_ + kTopBit; }

    friend constexpr TRough operator*(TRough a, TRough b) {
        // Two 31-bit significands: the product fits 62 bits.
        return Normalised(a.significand_ * b.significand_, a.exponent_ + b.exponent_);
    }
    // b must not be zero.
    friend constexpr TRough operator/(TRough a, TRough b) {
        // A 63-bit numerator over a 31-bit divisor: a quotient of 32 bits or more.
        return Normalised(a.significand_ * (std::int64_t{1} << 32) / b.significand_,
                          a.exponent_ - 32 - b.exponent_);
    }
    friend constexpr TRough operator+(TRough a, TRough b) {
        if (a.IsZero())
            return b;
        if (b.IsZero())
            return a;
        if (a.exponent_ < b.exponent_)
            std::swap(a, b);
        // Both scaled up by 2^31 (below 2^62), the smaller shifted down to
        // the larger's scale: the sum fits 63 bits and loses at most one unit
        // at 2^-61 of the larger operand.
        constexpr int kGuard = 31;
        const int apart = a.exponent_ - b.exponent_;
        const std::int64_t larger = a.significand_ * (std::int64_t{1} << kGuard);
        const std::int64_t smaller =
            apart > 62 ? 0 : (b.significand_ * (std::int64_t{1} << kGuard)) >> apart;
        return Normalised(larger + smaller, a.exponent_ - kGuard);
    }
    friend constexpr TRough operator-(TRough a) { return {-a.significand_, a.exponent_}; }

    // The values compared exactly, as they stand.
    friend constexpr bool operator<(TRough a, TRough b) {
        if (a.IsNegative() != b.IsNegative())
            return a.IsNegative();
        if (a.IsZero() || b.IsZero())
            return a.IsZero() ? !b.IsZero() && !b.IsNegative() : a.IsNegative();
        // Same sign, both normalised: the exponent decides, then the significand.
        const bool smallerMagnitude =
            a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_ : a.Abs() < b.Abs();
        const bool sameMagnitude = a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
        return !sameMagnitude && smallerMagnitude != a.IsNegative();
    }
    friend constexpr bool operator>(TRough a, TRough b) { return b < a; }
    friend constexpr TRough operator-(TRough a, TRough b) { return a + -b; }

    // The value moved away from zero, or towards it, by |value| x 2^-shift
    // (less at most one unit of the significand, 2^-30 of the value).
    constexpr TRough Widened(int shift) const {
        return {significand_ + (Abs() >> shift) * Sign(), exponent_, Normalise};
    }
    constexpr TRough Narrowed(int shift) const {
        return {significand_ - (Abs() >> shift) * Sign(), exponent_, Normalise};
    }

  private:
    static constexpr int kTopBit = 30; // a non-zero significand's magnitude is in [2^30, 2^31)

    constexpr TRough(std::int64_t significand, int exponent)
        : significand_(significand), exponent_(exponent) {}
    struct TNormalise {};
    static constexpr TNormalise Normalise{};
    constexpr TRough(std::int64_t value, int exponent, TNormalise)
        : TRough(Normalised(value, exponent)) {}

    constexpr std::int64_t Abs() const { return significand_ < 0 ? -significand_ : significand_; }
    constexpr std::int64_t Sign() const { return significand_ < 0 ? -1 : 1; }

    static constexpr TRough Normalised(std::int64_t value, int exponent) {
        if (value == 0)
            return {};
        const bool negative = value < 0;
        std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
        const int shift = 63 - std::countl_zero(magnitude) - kTopBit;
        if (shift > 0)
            magnitude >>= shift;
        else
            magnitude <<= -shift;
        const auto significand = static_cast<std::int64_t>(magnitude);
        return {negative ? -significand : significand, exponent + shift};
    }

    std::int64_t significand_ = 0;
    int exponent_ = 0;
};

} // namespace kalvera
