// The cosine of an angle in radians, in software and the same on every
// machine: the angle is reduced against 320 bits of 2/pi, the cosine or sine
// of the rest comes from a series in double-double arithmetic (about 100
// correct bits), and the result is rounded once to extended.
//
//   Cosine(0.0)                -> 1
//   Cosine(0.5235986666666667) -> 0.866025..., within 2^-100 before rounding
//
// Needs the floating-point environment at round to nearest without
// flush-to-zero (CosineOfPitch opens a TFpEnvironmentScope for it).
#pragma once

#include "calc/extended_number.h"

namespace kalvera {

// |radians| must be below 2^53, where neighbouring doubles are still closer
// than 2 pi; larger angles and NaN give an unspecified value.
Extended Cosine(double radians);

} // namespace kalvera
