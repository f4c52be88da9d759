// Implausible inputs are flagged, each by its own kind, in both load modes;
// a plausible request is not flagged at all.
#include "calc/plausibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kalvera {
namespace {

using enum TImplausible;

TRafterInput Plausible(bool givenLoads) {
    TRafterInput in;
    in.A = 3;
    in.B = 2;
    in.Ugol = 30;
    in.StrB = 0.05f;
    in.StrH = 0.15f;
    in.StrBmm = 50;
    in.StrHmm = 150;
    in.StrStep = 1.2f;
    in.ObrB = 0.1f;
    in.ObrH = 0.032f;
    in.ObrStep = 0.35f;
    in.Pokr = 10;
    in.Snow = 120;
    in.Yf = 1.6f;
    in.qnGiven = 130;
    in.qrGiven = 200;
    in.Sort = "2";
    in.GivenLoads = givenLoads;
    return in;
}

struct TCase {
    const char *Name;
    bool GivenLoads;
    std::function<void(TRafterInput &)> Change;
    std::vector<TImplausible> Expected;
};

class Implausible : public testing::TestWithParam<TCase> {};

TEST_P(Implausible, IsFlaggedByItsKind) {
    TRafterInput input = Plausible(GetParam().GivenLoads);
    GetParam().Change(input);
    EXPECT_EQ(ImplausibleInputs(input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Implausible,
    testing::Values(
        TCase{"Plausible", false, [](TRafterInput &) {}, {}},
        TCase{"PlausibleGiven", true, [](TRafterInput &) {}, {}},
        TCase{"PitchZero", false, [](TRafterInput &in) { in.Ugol = 0; }, {Pitch}},
        TCase{"PitchNinety", false, [](TRafterInput &in) { in.Ugol = 90; }, {Pitch}},
        TCase{"PitchHundred", true, [](TRafterInput &in) { in.Ugol = 100; }, {Pitch}},
        TCase{"PitchNegative", false, [](TRafterInput &in) { in.Ugol = -30; }, {Pitch}},
        TCase{"PitchJustInside", true, [](TRafterInput &in) { in.Ugol = 89.9f; }, {}},
        TCase{"SteepPitchNoSnow", false, [](TRafterInput &in) { in.Ugol = 60; }, {SteepPitch}},
        TCase{"JustBelowSteep", false, [](TRafterInput &in) { in.Ugol = 59.9f; }, {}},
        TCase{"SteepPitchGivenLoads", true, [](TRafterInput &in) { in.Ugol = 75; }, {}},
        TCase{"SpanLongerThan30m", false, [](TRafterInput &in) { in.A = 30.001f; }, {SpanALong}},
        TCase{"SpanOf30mExactly", true, [](TRafterInput &in) { in.B = 30; }, {}},
        TCase{"SpanBOf30km", true, [](TRafterInput &in) { in.B = 30000; }, {SpanBLong}},
        TCase{
            "SectionTooThin", false, [](TRafterInput &in) { in.StrBmm = 25; }, {OutsideCatalogue}},
        TCase{
            "SectionTooDeep", true, [](TRafterInput &in) { in.StrHmm = 300; }, {OutsideCatalogue}},
        TCase{"SectionAtTheCataloguesEdge",
              false,
              [](TRafterInput &in) {
                  in.StrBmm = 250;
                  in.StrHmm = 250;
              },
              {}},
        TCase{"SpanBNegative", true, [](TRafterInput &in) { in.B = -0.8f; }, {SpanB}},
        TCase{"SpanAZero", false, [](TRafterInput &in) { in.A = 0; }, {SpanA}},
        TCase{"SectionZero",
              false,
              [](TRafterInput &in) {
                  in.StrBmm = 0;
                  in.StrHmm = -150;
              },
              {SectionWidth, SectionHeight}},
        TCase{"SpacingsAndBattens",
              false,
              [](TRafterInput &in) {
                  in.StrStep = 0;
                  in.ObrB = -0.1f;
                  in.ObrH = 0;
                  in.ObrStep = -0.35f;
              },
              {RafterSpacing, BattenWidth, BattenHeight, BattenSpacing}},
        TCase{"LoadsNegative",
              false,
              [](TRafterInput &in) {
                  in.Pokr = -10;
                  in.Snow = -120;
                  in.Yf = 0;
              },
              {Roofing, Snow, SnowFactor}},
        TCase{"NaNSpan", false, [](TRafterInput &in) { in.A = NAN; }, {SpanA}},
        TCase{"GivenLoadsNegative",
              true,
              [](TRafterInput &in) {
                  in.qrGiven = -200;
                  in.qnGiven = -130;
              },
              {DesignLoad, NormativeLoad}},
        // The other mode's fields are not the calculation's: never flagged.
        TCase{"AssembledFieldsIgnoredWhenGiven", true, [](TRafterInput &in) { in.Snow = -1; }, {}},
        TCase{"GivenFieldsIgnoredWhenAssembled",
              false,
              [](TRafterInput &in) { in.qrGiven = -1; },
              {}}),
    [](const testing::TestParamInfo<TCase> &row) { return std::string(row.param.Name); });

TEST(Implausible, OnlyTheNotesLeaveTheResultStanding) {
    EXPECT_FALSE(InvalidatesResult(SteepPitch));
    EXPECT_FALSE(InvalidatesResult(OutsideCatalogue));
    for (TImplausible kind : {Pitch, SpanA, SpanBLong, SectionWidth, Snow, DesignLoad})
        EXPECT_TRUE(InvalidatesResult(kind));
}

} // namespace
} // namespace kalvera
