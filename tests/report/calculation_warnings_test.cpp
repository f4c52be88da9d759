// Every warning of a calculation, by the request that gives it: which
// support lifts off under which arrangement, which input is out of range,
// and none for a beam that stays down.
#include "report/calculation_warnings.h"
#include "report/plausibility_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kalvera {
namespace {

struct TWarningRow {
    const char *name;
    bool givenLoads;
    std::vector<std::pair<TInputField, const char *>> fields;
    std::vector<const char *> starts; // the beginning of each warning, in order
};

class Warnings : public testing::TestWithParam<TWarningRow> {};

TEST_P(Warnings, SayWhatAndWhere) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = GetParam().givenLoads;
    for (const auto &[field, text] : GetParam().fields)
        request.Text(field) = text;
    const auto outcome = Calculate(request);
    const auto *record = std::get_if<TCalculation>(&outcome);
    ASSERT_NE(record, nullptr);
    const std::vector<std::string> warnings = CalculationWarnings(*record, ",");
    ASSERT_EQ(warnings.size(), GetParam().starts.size()) << testing::PrintToString(warnings);
    for (std::size_t i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings[i].starts_with(GetParam().starts[i])) << warnings[i];
}

using enum TInputField;
INSTANTIATE_TEST_SUITE_P(
    Requests, Warnings,
    testing::Values(TWarningRow{"GivenLoadsStayDown", true, {}, {}},
                    TWarningRow{"DefaultLiftsOffCUnderSnowOnA",
                                false,
                                {},
                                {"Снег только на пролете А: реакция RC⊥ = "}},
                    TWarningRow{"TesterRowLiftsOffEvenUniform",
                                false,
                                {{LEA, "4200"}, {LEB, "1800"}, {LEUgol, "35"}},
                                {"Снег на обоих пролетах: реакция RC⊥ = ",
                                 "Снег только на пролете А: реакция RC⊥ = "}},
                    TWarningRow{"GivenLoadsUplift",
                                true,
                                {{LEA, "5000"}, {LEB, "800"}},
                                {"Заданная нагрузка на обоих пролетах: реакция RC⊥ = "}},
                    TWarningRow{"PitchOutOfRange",
                                true,
                                {{LEUgol, "100"}},
                                {"Угол наклона 100° вне интервала (0°, 90°)."}},
                    TWarningRow{"SteepPitchIsANote",
                                false,
                                {{LEA, "1500"}, {LEB, "1500"}, {LEUgol, "65"}},
                                {"Угол наклона 65° ≥ 60°: снег на скате не учитывается (μ = 0)"}},
                    TWarningRow{
                        "SpanOf30Kilometres",
                        true,
                        {{LEA, "30000000"}, {LEB, "30000000"}},
                        {"Пролет А, мм: 3E7 — больше 30000", "Пролет В, мм: 3E7 — больше 30000"}},
                    TWarningRow{"SectionOutsideTheCatalogue",
                                true,
                                {{LEStrB, "30"}},
                                {"Сечение 30 × 150 мм вне сортамента"}},
                    TWarningRow{"NegativeSnowMakesOneSideGovern",
                                false,
                                {{LESnow, "-10"}},
                                {"Снеговая, кг/м2: -10 — не больше нуля.",
                                 "Снег только на пролете В: реакция RC⊥ = ",
                                 "Снег только на пролете В: момент в пролете А M = "}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(InvalidityReason, OnlyInputsOutOfRangeInvalidate) {
    TRafterInput input;
    input.A = 3;
    input.B = 2;
    input.Ugol = 65;
    input.StrBmm = 30;
    input.StrHmm = 150;
    input.StrStep = input.ObrB = input.ObrH = input.ObrStep = 1;
    input.Pokr = input.Snow = input.Yf = 1;
    EXPECT_EQ(InvalidityReason(input, ","), ""); // a steep pitch and a thin board are notes
    input.B = -0.8f;
    input.Snow = 0;
    EXPECT_EQ(InvalidityReason(input, ","),
              "Пролет В, мм: -800 — не больше нуля. Снеговая, кг/м2: 0 — не больше нуля.");
}

} // namespace
} // namespace kalvera
