// The software cosine against the correctly rounded extended cosine, worked
// out with integers alone by scripts/cosine_reference.py (the test
// cosine_reference_values holds these rows to it): tiny angles, both sides
// of pi/4 where the reduction starts, the pitches the calculation meets,
// multiples of pi/2 where the reduction cancels, and angles up to the
// largest allowed.
#include "calc/cosine.h"
#include "support/extended_testing.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kalvera {
namespace {

struct TCosineRow {
    const char *name;
    double radians;
    std::uint16_t signExponent; // the correctly rounded cosine's fields
    std::uint64_t significand;
};

class CosineTest : public ::testing::TestWithParam<TCosineRow> {};

TEST_P(CosineTest, IsTheCorrectlyRoundedExtendedCosine) {
    const TCosineRow &row = GetParam();
    EXPECT_PRED2(SameBits, Cosine(row.radians),
                 Extended::FromBits(row.signExponent, row.significand));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, CosineTest,
    ::testing::Values(
        TCosineRow{"Zero", 0x0.0p+0, 0x3FFF, 0x8000000000000000},
        TCosineRow{"JustAboveTwoToMinus32", 0x1.0000000000001p-32, 0x3FFE, 0xFFFFFFFFFFFFFFFF},
        TCosineRow{"TinyAngle", 0x1.0c6f7a0b5ed8dp-20, 0x3FFE, 0xFFFFFFFFFF734334},
        TCosineRow{"ThirtyDegrees", 0x1.0c151fdb20051p-1, 0x3FFE, 0xDDB3D82CB0303371},
        TCosineRow{"BelowQuarterPi", 0x1.921fb54442d17p-1, 0x3FFE, 0xB504F333F9DE6BBC},
        TCosineRow{"AboveQuarterPi", 0x1.921fb54442d19p-1, 0x3FFE, 0xB504F333F9DE606C},
        TCosineRow{"One", 0x1.0000000000000p+0, 0x3FFE, 0x8A51407DA8345C92},
        TCosineRow{"SeventyDegrees", 0x1.38c34fd4fab0ap+0, 0x3FFD, 0xAF1D4BA7FA9CFA91},
        TCosineRow{"NinetyDegrees", 0x1.921fafc8b007ap+0, 0x3FE9, 0xAF72593C8D2DC29B},
        TCosineRow{"HalfPiDouble", 0x1.921fb54442d18p+0, 0x3FC9, 0x8D313198A2E03707},
        TCosineRow{"Two", 0x1.0000000000000p+1, 0xBFFD, 0xD51132BA9B902522},
        TCosineRow{"Three", 0x1.8000000000000p+1, 0xBFFE, 0xFD7025F42F2E9308},
        TCosineRow{"PiDouble", 0x1.921fb54442d18p+1, 0xBFFF, 0x8000000000000000},
        TCosineRow{"ThreeHalvesPi", 0x1.2d97c7f3321d2p+2, 0xBFCA, 0xD3C9CA64F450528B},
        TCosineRow{"Ten", 0x1.4000000000000p+3, 0xBFFE, 0xD6CD64486358F905},
        // The double below 2^53 closest to a multiple of pi/2 (29 pi/2),
        // where the reduction cancels the most: 61 bits.
        TCosineRow{"ClosestToAQuarterTurn", 0x1.6c6cbc45dc8dep+5, 0xBFC2, 0xB6B0DAC64CE2178A},
        TCosineRow{"Thousand", 0x1.f400000000000p+9, 0x3FFE, 0x8FF8133C9F8DDBB8},
        TCosineRow{"Large", 0x1.d6f3454000000p+26, 0x3FFC, 0x8FA03BE48AC4F64A},
        TCosineRow{"NearTwoToFifty", 0x1.c6bf526340000p+49, 0xBFFE, 0x8360AA304E99F42B},
        TCosineRow{"LargestAllowed", 0x1.fffffffffffffp+52, 0xBFFE, 0xFFF99FA2733E0D92},
        TCosineRow{"NegativeAngle", -0x1.4000000000000p+1, 0xBFFE, 0xCD17BF7C2C5BE958}),
    test_support::RowName());

} // namespace
} // namespace kalvera
