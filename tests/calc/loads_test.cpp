#include "calc/failure.h"
#include "calc/loads.h"
#include "support/extended_testing.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvera {
namespace {

using test_support::Bits;

TRafterInput DefaultInput() {
    return ReadRafterInput(DefaultRequest(","));
}

TEST(AssembleLoads, DefaultFormBitForBit) {
    const TRafterLoads loads = AssembleLoads(DefaultInput());
    EXPECT_EQ(Bits(loads.Mu), 0x3F5B6DB7u);
    EXPECT_EQ(Bits(loads.CosA), 0x3F5DB3D8u);
    EXPECT_EQ(Bits(loads.GStr), 0x40A646E1u);
    EXPECT_EQ(Bits(loads.GObr), 0x40F33D45u);
    EXPECT_EQ(Bits(loads.GPokr), 0x415DB3D7u);
    EXPECT_EQ(Bits(loads.SnowQ), 0x431A4925u);
    EXPECT_EQ(Bits(loads.qn), 0x4334F084u);
    EXPECT_EQ(Bits(loads.qr), 0x438A1692u);
}

TEST(AssembleLoads, GivenLoadsTakeTheTypedTotals) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    request.Text(TInputField::LEObrStep) = "0"; // plays no part in this mode
    const TRafterLoads loads = AssembleLoads(ReadRafterInput(request));
    EXPECT_EQ(Bits(loads.CosA), 0x3F5DB3D8u);
    EXPECT_FLOAT_BITS(loads.qn, 130.0f);
    EXPECT_FLOAT_BITS(loads.qr, 200.0f);
}

struct TPitchCase {
    const char *name;
    float ugol;
    float mu;
    bool increased; // snow load raised by a quarter
};

class SnowByPitch : public ::testing::TestWithParam<TPitchCase> {};

// SnowQ = snow (raised by a quarter from 20 to 30 degrees) * Mu * StrStep.
TEST_P(SnowByPitch, CoefficientAndIncrease) {
    const TPitchCase &c = GetParam();
    TRafterInput input = DefaultInput();
    input.Ugol = c.ugol;
    const TRafterLoads loads = AssembleLoads(input);
    EXPECT_FLOAT_BITS(loads.Mu, c.mu);
    const Extended snow = c.increased ? 150 : 120;
    EXPECT_FLOAT_BITS(loads.SnowQ, ToFloat(snow * c.mu * Extended(input.StrStep)));
}

INSTANTIATE_TEST_SUITE_P(Pitches, SnowByPitch,
                         ::testing::Values(TPitchCase{"Flat", 0, 1, false},
                                           TPitchCase{"BelowIncrease", 19.9f, 1, false},
                                           TPitchCase{"IncreaseStarts", 20, 1, true},
                                           TPitchCase{"FullSnowEnds", 25, 1, true},
                                           TPitchCase{"IncreaseEnds", 30, 0.857142866f, true},
                                           TPitchCase{"AfterIncrease", 30.1f, 0.854285717f, false},
                                           TPitchCase{"Steep", 45, 0.428571433f, false},
                                           TPitchCase{"NoSnow", 60, 0, false},
                                           TPitchCase{"Vertical", 90, 0, false}),
                         test_support::RowName());

struct TCosineCase {
    const char *name;
    float ugol;
    std::uint32_t cosBits;
};

class CosineOfPitch : public ::testing::TestWithParam<TCosineCase> {};

TEST_P(CosineOfPitch, UsesSevenDigitPi) {
    TRafterInput input = DefaultInput();
    input.Ugol = GetParam().ugol;
    EXPECT_EQ(Bits(AssembleLoads(input).CosA), GetParam().cosBits);
}

INSTANTIATE_TEST_SUITE_P(Pitches, CosineOfPitch,
                         ::testing::Values(TCosineCase{"Zero", 0, Bits(1.0f)},
                                           TCosineCase{"Thirty", 30, 0x3F5DB3D8u},
                                           TCosineCase{"Sixty", 60, Bits(0.500000179f)},
                                           TCosineCase{"Ninety", 90, 0x34AF7259u},
                                           TCosineCase{"Hundred", 100, Bits(-0.173647821f)}),
                         test_support::RowName());

TEST(AssembleLoads, SteepAndOverturnedPitchesPassThrough) {
    TRafterInput input = DefaultInput();
    input.Ugol = 90;
    TRafterLoads loads = AssembleLoads(input);
    EXPECT_GT(loads.GStr, 1e7f);
    EXPECT_FLOAT_BITS(loads.SnowQ, 0.0f);

    input.Ugol = 100;
    loads = AssembleLoads(input);
    EXPECT_LT(loads.GStr, 0.0f);
    EXPECT_LT(loads.GPokr, 0.0f);
}

TEST(AssembleLoads, ZeroRafterSpacingKeepsOnlySelfWeight) {
    TRafterInput input = DefaultInput();
    input.StrStep = 0;
    const TRafterLoads loads = AssembleLoads(input);
    EXPECT_EQ(Bits(loads.GStr), 0x40A646E1u);
    EXPECT_FLOAT_BITS(loads.GObr, 0.0f);
    EXPECT_FLOAT_BITS(loads.GPokr, 0.0f);
    EXPECT_FLOAT_BITS(loads.SnowQ, 0.0f);
    EXPECT_EQ(Bits(loads.qn), Bits(loads.GStr));
}

TEST(AssembleLoads, Faults) {
    TRafterInput input = DefaultInput();
    input.ObrStep = 0;
    EXPECT_THROW(AssembleLoads(input), EZeroDivide);

    input = DefaultInput();
    input.Pokr = 3e38f;
    EXPECT_THROW(AssembleLoads(input), EOverflow);

    // A pitch whose angle in radians reaches 2^53 has no meaningful cosine.
    for (float ugol : {1e18f, -1e18f, 3e38f}) {
        input = DefaultInput();
        input.Ugol = ugol;
        EXPECT_THROW(AssembleLoads(input), EInvalidOp) << ugol;
        input.GivenLoads = true;
        EXPECT_THROW(AssembleLoads(input), EInvalidOp) << ugol;
    }
    input = DefaultInput();
    input.Ugol = 5e17f; // just below 2^53 radians: a cosine, no fault
    EXPECT_NO_THROW(AssembleLoads(input));
}

} // namespace
} // namespace kalvera
