// A TRough's value as an extended number, exactly, for checking estimates
// against the extended arithmetic.
#pragma once

#include "calc/extended_number.h"
#include "calc/rough_number.h"

#include <cstdint>

namespace kalvera {

inline Extended PowerOfTwo(int exponent) {
    return Extended::FromBits(static_cast<std::uint16_t>(Extended::kBias + exponent),
                              Extended::kIntegerBit);
}

// Scaled in two halves, so that each power of two is a normal extended
// number even for a subnormal value.
inline Extended ValueOf(TRough x) {
    const int half = x.Exponent() / 2;
    return Extended{x.Significand()} * PowerOfTwo(half) * PowerOfTwo(x.Exponent() - half);
}

} // namespace kalvera
