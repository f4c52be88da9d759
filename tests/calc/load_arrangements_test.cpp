// The load arrangements of the two-span beam against an independent hand
// solution: the force method on the simply supported beam A-C with the
// middle support's reaction as the redundant, integrated numerically in
// double precision, so that no formula of the room under test is reused.
#include "calc/calculation.h"
#include "calc/extended.h"
#include "calc/load_arrangements.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kalvera {
namespace {

struct THandStatics {
    double RA, RB, RC, MB; // MB hogging positive
};

// Deflection at v of a simply supported beam of length L under a unit load at u (EI = 1).
double Influence(double L, double u, double v) {
    if (u <= v)
        return u * (L - v) * (2 * L * v - v * v - u * u) / (6 * L);
    return (L - u) * v * (L * L - (L - u) * (L - u) - v * v) / (6 * L);
}

// Simpson's rule over one span, where the load is smooth.
double SpanIntegral(double L, double from, double to, double q, double at) {
    constexpr int kSteps = 2000;
    const double h = (to - from) / kSteps;
    double sum = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double weight = (i == 0 || i == kSteps) ? 1 : (i % 2 ? 4 : 2);
        sum += weight * Influence(L, from + i * h, at);
    }
    return q * sum * h / 3;
}

THandStatics ForceMethod(double a, double b, double qa, double qb) {
    const double L = a + b;
    const double deflection = SpanIntegral(L, 0, a, qa, a) + SpanIntegral(L, a, L, qb, a);
    const double unit = a * a * b * b / (3 * L);
    THandStatics s{};
    s.RB = deflection / unit;
    s.RA = (qa * a * (b + a / 2) + qb * b * b / 2 - s.RB * b) / L;
    s.RC = qa * a + qb * b - s.RA - s.RB;
    s.MB = -(s.RA * a - qa * a * a / 2);
    return s;
}

struct TBeamRow {
    const char *name;
    double LA, LB, qA, qB;
};

class ArrangementStatics : public testing::TestWithParam<TBeamRow> {};

TEST_P(ArrangementStatics, AgreeWithTheForceMethod) {
    const TBeamRow &row = GetParam();
    constexpr double kCos = 0.8;
    const TArrangementStatics s = TwoSpanStatics(
        Extended(row.LA), Extended(row.LB), Extended(row.qA), Extended(row.qB), Extended(kCos));
    const THandStatics hand = ForceMethod(row.LA, row.LB, row.qA, row.qB);
    const double scale = (std::abs(row.qA) * row.LA + std::abs(row.qB) * row.LB) * 1e-7;
    EXPECT_NEAR(ToDouble(s.RA), hand.RA, scale);
    EXPECT_NEAR(ToDouble(s.RB), hand.RB, scale);
    EXPECT_NEAR(ToDouble(s.RC), hand.RC, scale);
    EXPECT_NEAR(ToDouble(s.SupportMoment), hand.MB, scale * (row.LA + row.LB));
    EXPECT_NEAR(ToDouble(s.VB), hand.RB / kCos, scale / kCos);
    // The shear forces on either side of B make up its reaction.
    EXPECT_NEAR(ToDouble(s.ShearLeft) + ToDouble(s.ShearRight), hand.RB, scale);
    EXPECT_NEAR(ToDouble(s.ShearLeft), row.qA * row.LA - hand.RA, scale);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, ArrangementStatics,
    testing::Values(TBeamRow{"EqualSpansUniform", 3, 3, 200, 200},
                    TBeamRow{"DefaultSnowOnBoth", 3.4641016, 2.3094010, 207.13, 207.13},
                    TBeamRow{"DefaultSnowOnAOnly", 3.4641016, 2.3094010, 207.13, 21.99},
                    TBeamRow{"DefaultSnowOnBOnly", 3.4641016, 2.3094010, 21.99, 207.13},
                    TBeamRow{"VeryUnequalLongA", 6, 0.3, 150, 150},
                    TBeamRow{"VeryUnequalLongB", 0.3, 6, 150, 20},
                    TBeamRow{"UpliftOfSpanA", 0.8, 5, 10, 300}),
    test_support::RowName{});

TEST(ArrangementStatics, MomentsInsideTheSpans) {
    // Two equal spans under one load: the span moment 9 q L^2 / 128 at 3 L / 8.
    const TArrangementStatics s = TwoSpanStatics(4, 4, 100, 100, 1);
    ASSERT_TRUE(s.PeakA && s.PeakB);
    EXPECT_NEAR(ToDouble(s.PeakA->M), 9.0 * 100 * 16 / 128, 1e-12);
    EXPECT_NEAR(ToDouble(s.PeakA->X), 1.5, 1e-15);
    EXPECT_NEAR(ToDouble(s.PeakB->X), 1.5, 1e-15);
    // An unloaded span next to a loaded one only hogs: no sagging peak.
    const TArrangementStatics lifted = TwoSpanStatics(4, 1, 100, 0, 1);
    EXPECT_FALSE(lifted.PeakB);
    EXPECT_LT(ToDouble(lifted.RC), 0);
}

TCalculation Calculated(TRafterRequest request) {
    const auto outcome = Calculate(request);
    const auto *record = std::get_if<TCalculation>(&outcome);
    if (record == nullptr)
        ADD_FAILURE() << "the request does not calculate";
    return record ? *record : TCalculation{};
}

TEST(DesignArrangements, DefaultRequestLiftsOffCUnderSnowOnAOnly) {
    const TCalculation record = Calculated(DefaultRequest(","));
    const TLoadArrangements arrangements = DesignArrangements(record);
    ASSERT_TRUE(arrangements.Valid);
    ASSERT_EQ(arrangements.Cases.size(), 3u);
    const TArrangementStatics &both = arrangements.Cases[0];
    EXPECT_EQ(both.Arrangement, TLoadArrangement::SnowOnBoth);
    // The calculation's own case carries its own support moment, bit for bit.
    EXPECT_FLOAT_BITS(ToFloat(both.SupportMoment), record.Result.Mmax);
    EXPECT_NEAR(ToDouble(both.RB), 772.34, 0.01);
    EXPECT_NEAR(ToDouble(both.VB), 891.82, 0.01); // R / cos 30°
    const TArrangementStatics &onA = arrangements.Cases[1];
    EXPECT_EQ(onA.Arrangement, TLoadArrangement::SnowOnA);
    EXPECT_NEAR(ToDouble(onA.RC), -57.9, 0.1);
    EXPECT_GT(ToDouble(onA.RA), ToDouble(both.RA)); // less hogging, more at A
    // Dead load alone across the rafter: 1.1 (gстр + gобр + gпокр) cos^2 30°.
    EXPECT_NEAR(ToDouble(arrangements.DeadAcross), 1.1 * (5.19615 + 7.60123 + 13.8564) * 0.75,
                1e-3);
    EXPECT_FALSE(MomentAboveChecked(arrangements, record.Result.Mmax));
}

TEST(AlongSlopeForce, DefaultRequestAndTheSteepRoof) {
    const auto along = AlongSlopeForce(Calculated(DefaultRequest(",")));
    ASSERT_TRUE(along);
    EXPECT_NEAR(ToDouble(along->SinA), 0.5, 1e-6);
    EXPECT_NEAR(ToDouble(along->N), 276.176 * 5 * 0.5, 0.01);
    // At 60 degrees the component along the slope is 1.7 times the one across it.
    TRafterRequest steep = DefaultRequest(",");
    steep.Text(TInputField::LEUgol) = "60";
    const TCalculation record = Calculated(steep);
    const auto n = AlongSlopeForce(record);
    ASSERT_TRUE(n);
    const double across = double(record.Loads.qr) * 5 * double(record.Loads.CosA);
    EXPECT_NEAR(ToDouble(n->N) / across, std::sqrt(3.0), 1e-5);
}

TEST(DesignArrangements, GivenLoadsHaveOnlyTheUniformCase) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    const TLoadArrangements arrangements = DesignArrangements(Calculated(request));
    ASSERT_TRUE(arrangements.Valid);
    ASSERT_EQ(arrangements.Cases.size(), 1u);
    EXPECT_EQ(arrangements.Cases[0].Arrangement, TLoadArrangement::SnowOnBoth);
}

TEST(DesignArrangements, ASpanOfZeroIsNoBeam) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = "0";
    const TLoadArrangements arrangements = DesignArrangements(Calculated(request));
    EXPECT_FALSE(arrangements.Valid);
    EXPECT_TRUE(arrangements.Cases.empty());
}

TEST(DesignArrangements, SnowLighterThanNothingMakesOneSideGovern) {
    // A negative snow load (an implausible input the calculation still runs)
    // leaves the dead load as the heavier one: snow on one span only then
    // hogs more than the checked uniform case, over B or inside the other span.
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LESnow) = "-10";
    const TCalculation record = Calculated(request);
    const auto governing = MomentAboveChecked(DesignArrangements(record), record.Result.Mmax);
    ASSERT_TRUE(governing);
    EXPECT_NE(governing->Arrangement, TLoadArrangement::SnowOnBoth);
    EXPECT_GT(std::abs(ToDouble(governing->M)), double(record.Result.Mmax));
}

struct TUpliftRow {
    const char *name;
    const char *A, *B, *pitch;
    bool givenLoads;
    std::vector<std::pair<TLoadArrangement, char>> expected;
};

class Uplifts : public testing::TestWithParam<TUpliftRow> {};

TEST_P(Uplifts, NameTheSupportAndTheArrangement) {
    const TUpliftRow &row = GetParam();
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = row.A;
    request.Text(TInputField::LEB) = row.B;
    request.Text(TInputField::LEUgol) = row.pitch;
    request.GivenLoads = row.givenLoads;
    std::vector<std::pair<TLoadArrangement, char>> found;
    for (const TUplift &uplift : UpliftsOf(DesignArrangements(Calculated(request)))) {
        EXPECT_LT(ToDouble(uplift.Reaction), 0);
        found.emplace_back(uplift.Arrangement, uplift.Support);
    }
    EXPECT_EQ(found, row.expected);
}

using enum TLoadArrangement;
INSTANTIATE_TEST_SUITE_P(
    Requests, Uplifts,
    testing::Values(TUpliftRow{"DefaultSnowOnAOnly", "3000", "2000", "30", false, {{SnowOnA, 'C'}}},
                    TUpliftRow{"DefaultGivenLoads", "3000", "2000", "30", true, {}},
                    TUpliftRow{"ShortSpanBEvenUniform",
                               "5000",
                               "800",
                               "30",
                               false,
                               {{SnowOnBoth, 'C'}, {SnowOnA, 'C'}}},
                    TUpliftRow{"TesterRow4200To1800",
                               "4200",
                               "1800",
                               "35",
                               false,
                               {{SnowOnBoth, 'C'}, {SnowOnA, 'C'}}},
                    TUpliftRow{"MirrorOfTheTesterRow",
                               "1800",
                               "4200",
                               "35",
                               false,
                               {{SnowOnBoth, 'A'}, {SnowOnB, 'A'}}},
                    TUpliftRow{"ShortSpansNoUplift", "1000", "1000", "10", true, {}}),
    test_support::RowName{});

} // namespace
} // namespace kalvera
