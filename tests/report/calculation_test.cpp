// One calculation from the request to its report, as every front end runs
// it: Calculate, then ReportOutcome.
#include "calc/calculation.h"
#include "expected_reports.h"
#include "report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kalvera {
namespace {

using enum TInputField;

constexpr TReportColor R = TReportColor::Red;
constexpr TReportColor G = TReportColor::Green;
const char *const kSymbols[] = {",", "."};

TRafterRequest GivenLoads(std::string_view design, std::string_view normative,
                          std::string_view symbol) {
    TRafterRequest request = DefaultRequest(symbol);
    request.GivenLoads = true;
    request.Text(LEqr) = WithSymbol(design, symbol);
    request.Text(LEqn) = WithSymbol(normative, symbol);
    return request;
}

TCalculationOutcome CalculateAndReport(const TRafterRequest &request, TReportBox &box) {
    TCalculationOutcome outcome = Calculate(request);
    ReportOutcome(outcome, request.DecimalSymbol, box);
    return outcome;
}

const TRafterResult &ResultOf(const TCalculationOutcome &outcome) {
    return std::get<TCalculation>(outcome).Result;
}

TEST(CalculateAndReport, DefaultRequestWritesTheWorkedReport) {
    for (const char *symbol : kSymbols) {
        SCOPED_TRACE(symbol);
        TRecordingReportBox box;
        const TCalculationOutcome outcome = CalculateAndReport(DefaultRequest(symbol), box);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
        EXPECT_FALSE(ResultOf(outcome).StrengthOk);
        EXPECT_EQ(box.Lines(), DefaultReport(symbol));
    }
}

TEST(CalculateAndReport, GivenLoadsWriteTheWorkedReport) {
    for (const char *symbol : kSymbols) {
        SCOPED_TRACE(symbol);
        TRecordingReportBox box;
        const TCalculationOutcome outcome =
            CalculateAndReport(GivenLoads("200", "130", symbol), box);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
        EXPECT_TRUE(ResultOf(outcome).StrengthOk);
        EXPECT_EQ(box.Lines(), GivenLoadsReport(symbol));
    }
}

TEST(CalculateAndReport, TheSameRequestTwiceGivesTheSameReport) {
    TRecordingReportBox box;
    CalculateAndReport(DefaultRequest(","), box);
    const std::vector<TReportLine> first = box.Lines();
    CalculateAndReport(DefaultRequest(","), box);
    EXPECT_EQ(box.Lines(), first);
}

struct TGivenLoadCase {
    const char *Name;
    const char *Design;
    const char *Normative;
    const char *MomentLine;
    const char *DeflectionLine;
    std::vector<TReportColor> Colors;
};

class CalculateAndReportGivenLoads : public ::testing::TestWithParam<TGivenLoadCase> {};

TEST_P(CalculateAndReportGivenLoads, LinesAndColours) {
    const TGivenLoadCase &row = GetParam();
    for (const char *symbol : kSymbols) {
        SCOPED_TRACE(symbol);
        TRecordingReportBox box;
        const TCalculationOutcome outcome =
            CalculateAndReport(GivenLoads(row.Design, row.Normative, symbol), box);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
        const TRafterResult &result = ResultOf(outcome);

        std::vector<TReportLine> expected = GivenLoadsReport(symbol);
        expected[0].Text = result.StrengthOk ? "Прочность обеспечена." : "Прочность не обеспечена.";
        expected[1].Text = result.DeflectionOk ? "По прогибам сечение проходит."
                                               : "По прогибам сечение не проходит.";
        expected[3].Text = WithSymbol(row.MomentLine, symbol);
        expected[4].Text = WithSymbol(row.DeflectionLine, symbol);
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i].Color = row.Colors[i];
        EXPECT_EQ(box.Lines(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeRows, CalculateAndReportGivenLoads,
    ::testing::Values(
        TGivenLoadCase{"StrengthPassesDeflectionFails",
                       "100",
                       "400",
                       "Максимальный момент 87,5 кг*м. Несущая способность 195,0 кг*м. Запас "
                       "122,86%.",
                       "Максимальный прогиб 5,0 см. Допустимый прогиб 1,7 см.",
                       {G, R, R, R, R, R, R, R, R, R}},
        TGivenLoadCase{"StrengthFailsDeflectionPassesAtAHalf",
                       "400",
                       "100",
                       "Максимальный момент 350,0 кг*м. Несущая способность 195,0 кг*м.",
                       "Максимальный прогиб 1,3 см. Допустимый прогиб 1,7 см.",
                       {R, G, G, R, R, R, R, R, R, R}},
        TGivenLoadCase{"TinyLoadsPrintThePercentInExponentForm",
                       "0,001",
                       "0,001",
                       "Максимальный момент 0,0 кг*м. Несущая способность 195,0 кг*м. Запас "
                       "2,228561E7%.",
                       "Максимальный прогиб 0,0 см. Допустимый прогиб 1,7 см.",
                       {G, G, G, G, G, G, G, G, G, G}},
        TGivenLoadCase{"NegativeLoads",
                       "-200",
                       "-130",
                       "Максимальный момент -175,0 кг*м. Несущая способность 195,0 кг*м. Запас "
                       "-211,43%.",
                       "Максимальный прогиб -1,6 см. Допустимый прогиб 1,7 см.",
                       {G, G, G, G, G, G, G, G, G, G}}),
    [](const auto &test) { return std::string(test.param.Name); });

struct TStoppedCase {
    const char *Name;
    bool GivenLoads;
    std::vector<std::pair<TInputField, const char *>> Texts; // commas spelled per symbol
    const char *Sort;
    TCalculationOutcome Expected; // a missing field or a failure; its commas spelled too
};

class CalculateAndReportStops : public ::testing::TestWithParam<TStoppedCase> {};

// A run that stops before the report leaves the previous report in the box.
TEST_P(CalculateAndReportStops, WithTheOutcomeAndThePreviousReportKept) {
    const TStoppedCase &row = GetParam();
    for (const char *symbol : kSymbols) {
        SCOPED_TRACE(symbol);
        TRecordingReportBox box;
        CalculateAndReport(GivenLoads("200", "130", symbol), box);
        const std::vector<TReportLine> previous = box.Lines();
        ASSERT_EQ(previous.size(), kReportLineCount);

        TRafterRequest request = DefaultRequest(symbol);
        request.GivenLoads = row.GivenLoads;
        request.Sort = row.Sort;
        for (const auto &[field, text] : row.Texts)
            request.Text(field) = WithSymbol(text, symbol);
        const TCalculationOutcome outcome = CalculateAndReport(request, box);

        if (const auto *expected = std::get_if<TMissingField>(&row.Expected)) {
            const auto *missing = std::get_if<TMissingField>(&outcome);
            ASSERT_NE(missing, nullptr);
            EXPECT_EQ(missing->Field, expected->Field);
            EXPECT_EQ(missing->Message, expected->Message);
        } else {
            const auto &expectedFailure = std::get<TCalcFailure>(row.Expected);
            const auto *failure = std::get_if<TCalcFailure>(&outcome);
            ASSERT_NE(failure, nullptr);
            EXPECT_EQ(failure->Kind, expectedFailure.Kind);
            EXPECT_EQ(failure->Message, WithSymbol(expectedFailure.Message, symbol));
        }
        EXPECT_EQ(box.Lines(), previous);
    }
}

TStoppedCase Missing(const char *name, bool givenLoads,
                     std::vector<std::pair<TInputField, const char *>> texts, TInputField field,
                     std::string_view message) {
    return {name, givenLoads, std::move(texts), "2", TMissingField{field, message}};
}

TStoppedCase Failed(const char *name, bool givenLoads,
                    std::vector<std::pair<TInputField, const char *>> texts, const char *sort,
                    TFailureKind kind, const char *message) {
    return {name, givenLoads, std::move(texts), sort, TCalcFailure{kind, message}};
}

INSTANTIATE_TEST_SUITE_P(
    MissingFields, CalculateAndReportStops,
    ::testing::Values(
        Missing("FirstFieldAssembled", false, {{LEA, ""}}, LEA, "Укажите длину пролета А."),
        Missing("BattenSpacingAssembled", false, {{LEObrStep, ""}, {LEYf, ""}}, LEObrStep,
                "Укажите шаг обрешетки."),
        Missing("NormativeLoadGiven", true, {{LEqn, ""}}, LEqn, "Укажите нормативную нагрузку."),
        Missing("OtherModesFieldsIgnoredGiven", true, {{LEObrStep, ""}, {LEqr, ""}}, LEqr,
                "Укажите расчетную нагрузку.")),
    [](const auto &test) { return std::string(test.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Failures, CalculateAndReportStops,
    ::testing::Values(Failed("TextIsNoNumber", false, {{LEA, "abc"}}, "2",
                             TFailureKind::ConvertError,
                             "'abc' is not a valid floating point value"),
                      Failed("WidthIsNoInteger", false, {{LEStrB, "50,5"}}, "2",
                             TFailureKind::ConvertError, "'50,5' is not a valid integer value"),
                      Failed("BattenSpacingZero", false, {{LEObrStep, "0"}}, "2",
                             TFailureKind::ZeroDivide, "Floating point division by zero"),
                      Failed("BothSpansZero", false, {{LEA, "0"}, {LEB, "0"}}, "2",
                             TFailureKind::InvalidOp, "Invalid floating point operation"),
                      Failed("SpanBeyondFloatRange", false, {{LEA, "1e60"}}, "2",
                             TFailureKind::Overflow, "Floating point overflow"),
                      Failed("NoGrade", false, {}, "4", TFailureKind::ZeroDivide,
                             "Floating point division by zero"),
                      Failed("GivenDesignLoadZero", true, {{LEqr, "0"}}, "2",
                             TFailureKind::ZeroDivide, "Floating point division by zero")),
    [](const auto &test) { return std::string(test.param.Name); });

} // namespace
} // namespace kalvera
