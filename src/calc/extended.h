// The arithmetic of the calculation: every formula is evaluated in the
// 80-bit extended format (64-bit significand, round to nearest; see
// calc/extended_number.h) and rounded to a 32-bit float when stored. The
// three faults the calculation knows are detected here explicitly, before
// they happen, so no trap is ever enabled.
#pragma once

#include "calc/extended_number.h"
#include "calc/failure.h"

#include <cstdint>
#include <limits>

namespace kalvera {

static_assert(std::numeric_limits<float>::is_iec559, "stored values are IEEE single precision");

// Rounds to the nearest 32-bit float, ties to even. A value beyond the
// largest finite float raises EOverflow; a value too small becomes a
// subnormal or zero; NaN stays NaN. Never inlined, as the operations are
// not (calc/extended_number.h): a request stores dozens of values.
[[gnu::noinline]] inline float Store(Extended value) {
    const float stored = ToFloat(value);
    // Tested on the bits: a comparison on the FP unit would raise its
    // denormal flag for a subnormal result.
    constexpr std::uint32_t kMagnitude = 0x7FFFFFFF;
    constexpr std::uint32_t kInfinity = 0x7F800000;
    if ((BitCast<std::uint32_t>(stored) & kMagnitude) == kInfinity)
        throw EOverflow();
    return stored;
}

// a / b, with the faults of the division: a finite non-zero number over zero
// is EZeroDivide, zero over zero EInvalidOp. A NaN operand gives NaN quietly.
// Never inlined, for the same reason.
[[gnu::noinline]] inline Extended Divide(Extended a, Extended b) {
    if (IsZero(b) && !IsNaN(a)) {
        if (IsZero(a))
            throw EInvalidOp();
        if (IsFinite(a))
            throw EZeroDivide();
    }
    return a / b;
}

// Ordered comparisons; a NaN operand is EInvalidOp, as on the x87 unit.
inline void RequireOrdered(Extended a, Extended b) {
    if (IsNaN(a) || IsNaN(b))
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
