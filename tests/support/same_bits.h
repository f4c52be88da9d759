// Two stored values are the same result only bit for bit: the 32-bit ones by
// their patterns, the extended ones by sign, exponent and significand (which
// tells -0 from +0 and compares NaNs by payload).
#pragma once

#include "calc/bit_cast.h"
#include "calc/extended.h"

#include <cstdint>

namespace kalvera {

// One object for both widths, so that EXPECT_PRED2(SameBits, a, b) needs no
// overload picked by hand.
struct TSameBits {
    bool operator()(float a, float b) const {
        return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
    }
    bool operator()(Extended a, Extended b) const {
        return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
    }
};
inline constexpr TSameBits SameBits{};

} // namespace kalvera
