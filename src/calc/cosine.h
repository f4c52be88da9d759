// The cosine of an angle in radians, in integer arithmetic and the same on
// every machine: the angle is reduced against 320 bits of 2/pi, the cosine
// or sine of the rest comes from a series in 128-bit fixed point (about 120
// correct bits), and the result is rounded once to extended. It uses no
// floating-point instruction, so it neither depends on nor changes the
// caller's rounding mode and flags.
//
//   Cosine(0.0)                -> 1
//   Cosine(0.5235986666666667) -> 0.866025..., within 2^-119 before rounding
#pragma once

#include "calc/extended_number.h"

namespace kalvera {

// |radians| must be below 2^53, where neighbouring doubles are still closer
// than 2 pi; larger angles and NaN give an unspecified value.
Extended Cosine(double radians);

} // namespace kalvera
