// The moment diagram against the statics of a two-span beam worked out by
// hand. Every case uses values whose arithmetic is exact in binary.
#include "calc/moment_diagram.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kalvera {
namespace {

struct TDiagramCase {
    const char *Name;
    float LA, LB, q, M; // m, m, kg/m, kg*m (M as the calculation stores it)
    float ReactionA, ReactionC;
    std::optional<TMomentPoint> PeakA, PeakB;
};

TRafterResult Beam(const TDiagramCase &c) {
    TRafterResult result;
    result.LA = c.LA;
    result.LB = c.LB;
    result.qrPerp = c.q;
    result.Mmax = c.M;
    return result;
}

class MomentDiagram : public testing::TestWithParam<TDiagramCase> {};

// Equal spans L = 4, q = 2: M = qL^2/8 = 4, R = 3qL/8 = 3 at both ends,
// span moments 9qL^2/128 = 2.25 at 3L/8 from each end.
// Spans 4 and 2, q = 1: M = (64 + 8) / (8 * 6) = 1.5; R_A = 2 - 0.375 = 1.625,
// peak 1.625^2 / 2 at x = 1.625; R_C = 1 - 0.75 = 0.25, peak 0.03125 at 0.25
// from the far end. Spans 4 and 1, q = 1: M = 65 / 40 = 1.625 makes R_C
// negative, so span B has no sagging peak.
INSTANTIATE_TEST_SUITE_P(
    HandStatics, MomentDiagram,
    testing::Values(TDiagramCase{"EqualSpans", 4, 4, 2, 4, 3, 3, TMomentPoint{1.5f, 2.25f},
                                 TMomentPoint{6.5f, 2.25f}},
                    TDiagramCase{"UnequalSpans", 4, 2, 1, 1.5f, 1.625f, 0.25f,
                                 TMomentPoint{1.625f, 1.3203125f}, TMomentPoint{5.75f, 0.03125f}},
                    TDiagramCase{"ShortSpanLiftsOff", 4, 1, 1, 1.625f, 1.59375f, -1.125f,
                                 TMomentPoint{1.59375f, 1.27001953125f}, std::nullopt}),
    [](const testing::TestParamInfo<TDiagramCase> &row) { return std::string(row.param.Name); });

TEST_P(MomentDiagram, ReactionsAndPeaksFollowTheStatics) {
    const TDiagramCase &c = GetParam();
    const TMomentDiagram diagram = MomentDiagramOf(Beam(c));
    EXPECT_EQ(diagram.SupportMoment, c.M);
    EXPECT_EQ(diagram.ReactionA, c.ReactionA);
    EXPECT_EQ(diagram.ReactionC, c.ReactionC);
    ASSERT_EQ(diagram.PeakA.has_value(), c.PeakA.has_value());
    if (c.PeakA) {
        EXPECT_EQ(diagram.PeakA->X, c.PeakA->X);
        EXPECT_EQ(diagram.PeakA->M, c.PeakA->M);
    }
    ASSERT_EQ(diagram.PeakB.has_value(), c.PeakB.has_value());
    if (c.PeakB) {
        EXPECT_EQ(diagram.PeakB->X, c.PeakB->X);
        EXPECT_EQ(diagram.PeakB->M, c.PeakB->M);
    }
}

TEST_P(MomentDiagram, CurveRunsFromEndToEndThroughTheSupportMoment) {
    const TDiagramCase &c = GetParam();
    const TMomentDiagram diagram = MomentDiagramOf(Beam(c));
    ASSERT_EQ(diagram.Curve.size(), std::size_t{2 * kMomentPointsPerSpan + 1});
    const TMomentPoint &first = diagram.Curve.front();
    const TMomentPoint &middle = diagram.Curve[kMomentPointsPerSpan];
    const TMomentPoint &last = diagram.Curve.back();
    EXPECT_EQ(first.X, 0.0f);
    EXPECT_EQ(first.M, 0.0f);
    EXPECT_EQ(middle.X, c.LA);
    EXPECT_EQ(middle.M, -c.M);
    EXPECT_EQ(last.X, c.LA + c.LB);
    EXPECT_EQ(last.M, 0.0f);
    for (std::size_t i = 1; i < diagram.Curve.size(); ++i) {
        EXPECT_LT(diagram.Curve[i - 1].X, diagram.Curve[i].X) << i;
        // No point of the curve rises above a span's peak.
        const auto &peak = diagram.Curve[i].X <= c.LA ? c.PeakA : c.PeakB;
        EXPECT_LE(diagram.Curve[i].M, peak ? peak->M : 0.0f) << i;
    }
}

TEST(MomentDiagramOf, NoCurveForSpansThatAreNoBeam) {
    const float spans[][2] = {{0, 2}, {3, 0}, {-3, 2}, {3, std::numeric_limits<float>::infinity()}};
    for (const auto &span : spans) {
        TRafterResult result;
        result.LA = span[0];
        result.LB = span[1];
        result.qrPerp = 100;
        result.Mmax = 50;
        const TMomentDiagram diagram = MomentDiagramOf(result);
        EXPECT_TRUE(diagram.Curve.empty()) << span[0] << " " << span[1];
        EXPECT_FALSE(diagram.PeakA);
        EXPECT_FALSE(diagram.PeakB);
    }
}

} // namespace
} // namespace kalvera
