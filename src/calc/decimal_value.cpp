#include "calc/decimal_value.h"

#include "calc/big_unsigned.h"

#include <algorithm>
#include <cstddef>

namespace kalvera {

namespace {

// Quotient bits formed beyond the 64 of the significand: enough for the
// rounding bit, with the remainder standing for everything below.
constexpr int kQuotientBits = 66;

TBigUnsigned DigitsValue(std::string_view digits) {
    TBigUnsigned value;
    constexpr std::size_t kChunk = 9; // 10^9 fits a 32-bit limb
    for (std::size_t begin = 0; begin < digits.size(); begin += kChunk) {
        const std::size_t end = std::min(digits.size(), begin + kChunk);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t i = begin; i < end; ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        value.MultiplyAdd(scale, chunk);
    }
    return value;
}

} // namespace

Extended ExactDecimalValue(std::string_view digits, int scale, bool negative) {
    TBigUnsigned value = DigitsValue(digits);
    if (value.IsZero())
        return negative ? -Extended() : Extended();
    if (scale >= 0) {
        // digits x 5^scale x 2^scale: the top 128 bits, the rest as sticky.
        value.MultiplyByPowerOfFive(scale);
        const int lowest = std::max(0, value.BitLength() - 128);
        return RoundToExtended(negative, value.BitsFrom(lowest), lowest + scale,
                               value.AnyBitBelow(lowest));
    }
    // digits / 5^-scale x 2^scale: a quotient of kQuotientBits or one more
    // significant bits by long division, bit by bit, and its remainder.
    TBigUnsigned divisor(1);
    divisor.MultiplyByPowerOfFive(-scale);
    // value x 2^shift / divisor, the shift scaling the divisor instead when
    // it is negative, so the quotient has the wanted length either way.
    const int shift = kQuotientBits + divisor.BitLength() - value.BitLength();
    if (shift >= 0)
        value.ShiftLeft(shift);
    else
        divisor.ShiftLeft(-shift);
    const int quotientBits = value.BitLength() - divisor.BitLength() + 1;
    divisor.ShiftLeft(quotientBits - 1);
    TUInt128 quotient = 0;
    for (int bit = quotientBits - 1; bit >= 0; --bit) {
        quotient <<= 1;
        if (Compare(value, divisor) >= 0) {
            value.Subtract(divisor);
            quotient |= 1;
        }
        divisor.ShiftRightOne();
    }
    return RoundToExtended(negative, quotient, scale - shift, !value.IsZero());
}

} // namespace kalvera
