// An unsigned integer of any size, for the exact decimal-binary conversions:
// a typed decimal text to extended and an extended value to its decimal
// digits. Only what those need: multiply-and-add by small numbers, powers of
// five, shifts, comparison, subtraction and division by a small number.
//
//   TBigUnsigned n(7); n.MultiplyByPowerOfFive(3); n.ShiftLeft(3);   // n = 7000
//   n.DivideSmall(1000) -> 0, n = 7
#pragma once

#include "calc/extended_number.h"

#include <cstdint>
#include <vector>

namespace kalvera {

class TBigUnsigned {
  public:
    explicit TBigUnsigned(std::uint64_t value = 0);

    bool IsZero() const { return limbs_.empty(); }
    // Bits up to the highest one set; 0 for zero.
    int BitLength() const;
    // The 128 bits from bit `lowest` upwards (bits below 0 read as zero).
    TUInt128 BitsFrom(int lowest) const;
    // Whether any bit below bit `position` is set.
    bool AnyBitBelow(int position) const;

    // this = this x factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    void ShiftRightOne();
    // Needs this >= other.
    void Subtract(const TBigUnsigned &other);
    // this = this / divisor; returns the remainder. divisor must not be 0.
    std::uint32_t DivideSmall(std::uint32_t divisor);

    friend int Compare(const TBigUnsigned &a, const TBigUnsigned &b);

  private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limb
};

} // namespace kalvera
