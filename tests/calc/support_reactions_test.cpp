// The support reactions of the two-span beam: the statics must close (the
// reactions carry the whole load, and span A is in moment balance about the
// middle support with the calculation's own support moment), and a short
// end span next to a long one lifts off.
#include "calc/analysis.h"
#include "calc/extended.h"
#include "calc/support_reactions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvera {
namespace {

TRafterResult Beam(float la, float lb, float q) {
    TRafterResult r;
    r.LA = la;
    r.LB = lb;
    r.qrPerp = q;
    // The support moment as the analysis forms it.
    const Extended a = la;
    const Extended b = lb;
    r.Mmax = Store(((a * a) * a + (b * b) * b) * q / ((a + b) * 8));
    return r;
}

double D(Extended x) {
    return ToDouble(x);
}

struct TSpans {
    const char *Name;
    float LA, LB;
};

class ReactionStatics : public testing::TestWithParam<TSpans> {};

TEST_P(ReactionStatics, CarryTheLoadAndBalanceSpanAAboutTheMiddleSupport) {
    const TRafterResult r = Beam(GetParam().LA, GetParam().LB, 207.13f);
    const TSupportReactions reactions = SupportReactionsOf(r);
    ASSERT_TRUE(reactions.Valid);
    const double q = r.qrPerp;
    const double total = q * (double(r.LA) + double(r.LB));
    EXPECT_NEAR(D(reactions.A) + D(reactions.B) + D(reactions.C), total, total * 1e-12);
    // Moments about B of span A: RA LA - q LA^2 / 2 = -M.
    const double la = r.LA;
    EXPECT_NEAR(D(reactions.A) * la - q * la * la / 2, -double(r.Mmax), total * 1e-6);
    const double lb = r.LB;
    EXPECT_NEAR(D(reactions.C) * lb - q * lb * lb / 2, -double(r.Mmax), total * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Spans, ReactionStatics,
                         testing::Values(TSpans{"Default", 3.4641016f, 2.3094010f},
                                         TSpans{"Equal", 3, 3}, TSpans{"OneToTen", 0.5f, 5},
                                         TSpans{"TenToOne", 5, 0.5f}),
                         [](const auto &row) { return std::string(row.param.Name); });

TEST(SupportReactions, DefaultRequestBySpanHand) {
    // LA 3.464 m, LB 2.309 m, q 207.1 kg/m, M 241.7 kg*m, worked by hand.
    const TRafterResult r = Beam(3.46410155f, 2.30940104f, 207.132263f);
    const TSupportReactions reactions = SupportReactionsOf(r);
    EXPECT_NEAR(D(reactions.A), 289.00, 0.01);
    EXPECT_NEAR(D(reactions.B), 772.34, 0.01);
    EXPECT_NEAR(D(reactions.C), 134.54, 0.01);
}

TEST(SupportReactions, ShortEndSpanLiftsOffAndIsFlagged) {
    // 5000 / 800 mm at 30 degrees: the end of span B is pulled up.
    const TRafterResult r = Beam(5.7735f, 0.92376f, 207.85f);
    const TSupportReactions reactions = SupportReactionsOf(r);
    EXPECT_LT(D(reactions.C), -700);
    EXPECT_GT(D(reactions.A), 0);
}

TEST(SupportReactions, NoBeamNoReactions) {
    TRafterResult infinite = Beam(2, 2, 100);
    infinite.qrPerp = INFINITY;
    for (const TRafterResult &r : {Beam(-1, 2, 100), Beam(2, 0, 100), infinite})
        EXPECT_FALSE(SupportReactionsOf(r).Valid);
}

} // namespace
} // namespace kalvera
