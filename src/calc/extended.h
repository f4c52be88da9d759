// The arithmetic of the calculation: every formula is evaluated in the x87
// 80-bit extended format (64-bit significand, round to nearest) and rounded
// to a 32-bit float when stored. The three faults the calculation knows are
// detected here explicitly, before they happen, so no trap is ever enabled.
#pragma once

#include "calc/failure.h"

#include <cmath>
#include <limits>

namespace kalvera {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculation needs the x87 80-bit extended format for long double");
static_assert(std::numeric_limits<float>::is_iec559, "stored values are IEEE single precision");

using Extended = long double;

// Rounds to the nearest 32-bit float, ties to even. A value beyond the
// largest finite float raises EOverflow; a value too small becomes a
// subnormal or zero; NaN stays NaN.
inline float Store(Extended value) {
    const float stored = static_cast<float>(value);
    if (std::isinf(stored) && !std::isnan(value))
        throw EOverflow();
    return stored;
}

// a / b, with the faults of the division: a finite non-zero number over zero
// is EZeroDivide, zero over zero EInvalidOp. A NaN operand gives NaN quietly.
inline Extended Divide(Extended a, Extended b) {
    if (b == 0 && !std::isnan(a)) {
        if (a == 0)
            throw EInvalidOp();
        if (std::isfinite(a))
            throw EZeroDivide();
    }
    return a / b;
}

// Ordered comparisons; a NaN operand is EInvalidOp, as on the x87 unit.
inline void RequireOrdered(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b))
        throw EInvalidOp();
}
inline bool Less(Extended a, Extended b) {
    return RequireOrdered(a, b), a < b;
}
inline bool LessEqual(Extended a, Extended b) {
    return RequireOrdered(a, b), a <= b;
}
inline bool Greater(Extended a, Extended b) {
    return RequireOrdered(a, b), a > b;
}
inline bool GreaterEqual(Extended a, Extended b) {
    return RequireOrdered(a, b), a >= b;
}

} // namespace kalvera
