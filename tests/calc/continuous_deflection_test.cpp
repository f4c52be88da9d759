// The continuous beam's elastic deflection against the textbook values of
// the beams it reduces to, and against the conservative check it sits beside.
#include "calc/calculation.h"
#include "calc/continuous_deflection.h"
#include "calc/load_arrangements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvera {
namespace {

// The largest deflection of a span, by the same search the room uses, from
// the statics of the beam: for two equal spans under one load and for a
// span propped at one end and fixed at the other, both q L^4 / (185 E I)
// (more exactly 0.005416 q L^4 / (E I)) at 0.4215 L from the free end.
TEST(ContinuousDeflection, TextbookBeams) {
    constexpr double kQ = 1.5;         // kg/cm
    constexpr double kL = 400;         // cm
    constexpr double kStiffness = 1e9; // kg*cm2
    const double expected = 0.0054161 * kQ * std::pow(kL, 4) / kStiffness;
    // Two equal spans: M_B = q L^2 / 8; a fixed end: the same moment.
    const Extended moment = Extended(kQ) * Extended(kL) * Extended(kL) / 8;
    double largest = 0;
    double at = 0;
    for (int i = 0; i <= 4000; ++i) {
        const double x = kL * i / 4000;
        const double w = ToDouble(
            SpanDeflection(Extended(kQ), Extended(kL), moment, Extended(kStiffness), Extended(x)));
        if (w > largest) {
            largest = w;
            at = x;
        }
    }
    EXPECT_NEAR(largest, expected, expected * 1e-4);
    EXPECT_NEAR(at / kL, 0.4215, 1e-3);
    // Without the support moment, the simply supported span: 5 q L^4 / (384 E I) at L / 2.
    const double simple = ToDouble(SpanDeflection(Extended(kQ), Extended(kL), Extended(0),
                                                  Extended(kStiffness), Extended(kL / 2)));
    EXPECT_NEAR(simple, 5 * kQ * std::pow(kL, 4) / (384 * kStiffness), 1e-12);
}

TCalculation Calculated(const TRafterRequest &request) {
    const auto outcome = Calculate(request);
    const auto *record = std::get_if<TCalculation>(&outcome);
    EXPECT_NE(record, nullptr);
    return record ? *record : TCalculation{};
}

struct TSpansRow {
    const char *name;
    const char *A;
    const char *B;
    char span;
};

class ContinuousDeflectionOfRequests : public testing::TestWithParam<TSpansRow> {};

TEST_P(ContinuousDeflectionOfRequests, BelowTheCheckedValueInTheLongerSpan) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = GetParam().A;
    request.Text(TInputField::LEB) = GetParam().B;
    const TCalculation record = Calculated(request);
    const auto deflection = ContinuousDeflection(record);
    ASSERT_TRUE(deflection);
    EXPECT_EQ(deflection->Span, GetParam().span);
    EXPECT_GT(ToDouble(deflection->F), 0);
    // Continuity only stiffens the longer span: the check's simple span is an upper bound.
    EXPECT_LT(ToDouble(deflection->F), double(record.Result.Fmax));
}

INSTANTIATE_TEST_SUITE_P(Spans, ContinuousDeflectionOfRequests,
                         testing::Values(TSpansRow{"Default", "3000", "2000", 'A'},
                                         TSpansRow{"Swapped", "2000", "3000", 'B'},
                                         TSpansRow{"Equal", "3000", "3000", 'A'},
                                         TSpansRow{"VeryUnequal", "6000", "500", 'A'}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(ContinuousDeflection, EqualSpansTakeTheWorstSnowArrangement) {
    // Snow on one span of two equal ones deflects that span more than snow on both.
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEB) = "3000";
    const auto deflection = ContinuousDeflection(Calculated(request));
    ASSERT_TRUE(deflection);
    EXPECT_NE(deflection->Arrangement, TLoadArrangement::SnowOnBoth);
}

TEST(ContinuousDeflection, NoneWithoutABeam) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEB)
        .assign(1, '0'); // not = "0": GCC 12 at -O3 warns falsely of an overlap
    EXPECT_FALSE(ContinuousDeflection(Calculated(request)));
}

} // namespace
} // namespace kalvera
