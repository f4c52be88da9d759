// Extended numbers in the tests: readable failure output, exact comparison
// of fields, and a decimal literal.
//
//   EXPECT_EQ(r.Flim, 0.005_ext * Extended(346.410156f));
//   EXPECT_TRUE(SameBits(value, Extended::FromBits(0x3FFF, 0xCCCCCCCCCCCCCCCD)));
#pragma once

#include "calc/extended_number.h"
#include "calc/text_number.h"
#include "support/same_bits.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace kalvera {

// GoogleTest shows an Extended as its fields and an approximate value.
inline void PrintTo(Extended x, std::ostream *out) {
    char text[64];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64 " (~%.17g)", x.SignExponent(),
                  x.Significand(), ToDouble(x));
    *out << text;
}

// 1406.25_ext: the literal's decimal value rounded to the nearest extended
// number by the calculation's own text conversion, which its own tests hold
// to the x87 unit's conversion and to the replay table.
inline Extended operator""_ext(const char *text) {
    return *ParseRealText(text, ".");
}

} // namespace kalvera
