#include "expected_reports.h"
#include "report/number_format.h"
#include "report/recording_report_box.h"
#include "report/report.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvera {
namespace {

constexpr TReportColor R = TReportColor::Red;
constexpr TReportColor G = TReportColor::Green;

std::vector<TReportLine> Write(const TRafterResult &result, TRecordingReportBox &box) {
    WriteReport(result, ",", box);
    return box.Lines();
}

std::vector<TReportLine> Write(const TRafterResult &result) {
    TRecordingReportBox box;
    return Write(result, box);
}

TEST(WriteReport, DefaultInputsLineByLine) {
    EXPECT_EQ(Write(DefaultAnalysisResult()), DefaultReport(","));
}

TEST(WriteReport, GivenLoadsLineByLine) {
    EXPECT_EQ(Write(GivenLoadsResult()), GivenLoadsReport(","));
}

TEST(WriteReport, DecimalSymbolReachesEveryNumber) {
    TRecordingReportBox box;
    WriteReport(GivenLoadsResult(), ".", box);
    EXPECT_EQ(box.Lines(), GivenLoadsReport("."));
}

struct TVerdictCase {
    const char *Name;
    bool StrengthOk;
    bool DeflectionOk;
    std::vector<TReportColor> Colors;
};

class WriteReportVerdicts : public ::testing::TestWithParam<TVerdictCase> {};

// Colours follow from the order of the style changes; the verdicts pick the
// texts of lines 1 and 2 and whether line 4 carries the reserve.
TEST_P(WriteReportVerdicts, ColoursAndTexts) {
    const TVerdictCase &row = GetParam();
    TRafterResult result = GivenLoadsResult();
    result.StrengthOk = row.StrengthOk;
    result.DeflectionOk = row.DeflectionOk;
    const std::vector<TReportLine> lines = Write(result);
    ASSERT_EQ(lines.size(), kReportLineCount);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Color, row.Colors[i]) << "line " << i + 1;
        EXPECT_TRUE(lines[i].Bold) << "line " << i + 1;
    }
    EXPECT_EQ(lines[0].Text, row.StrengthOk ? "Прочность обеспечена." : "Прочность не обеспечена.");
    EXPECT_EQ(lines[1].Text, row.DeflectionOk ? "По прогибам сечение проходит."
                                              : "По прогибам сечение не проходит.");
    const std::string moment = "Максимальный момент 175,0 кг*м. Несущая способность 195,0 кг*м.";
    EXPECT_EQ(lines[3].Text, row.StrengthOk ? moment + " Запас 11,43%." : moment);
    EXPECT_EQ(lines[4].Text, "Максимальный прогиб 1,6 см. Допустимый прогиб 1,7 см.");
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, WriteReportVerdicts,
    ::testing::Values(TVerdictCase{"BothPass", true, true, {G, G, G, G, G, G, G, G, G, G}},
                      TVerdictCase{"DeflectionFails", true, false, {G, R, R, R, R, R, R, R, R, R}},
                      TVerdictCase{"StrengthFails", false, true, {R, G, G, R, R, R, R, R, R, R}},
                      TVerdictCase{"BothFail", false, false, {R, R, R, R, R, R, R, R, R, R}}),
    [](const auto &test) { return std::string(test.param.Name); });

// Sigma equal to fmd: the analysis gives Ratio 1, Reserve 0 and no strength.
TEST(WriteReport, StressEqualToResistanceIsNoStrength) {
    TRafterResult result = GivenLoadsResult();
    result.Sigma = result.fmd;
    result.Ratio = 1;
    result.Reserve = 0;
    result.StrengthOk = false;
    const std::vector<TReportLine> lines = Write(result);
    EXPECT_EQ(lines[0], (TReportLine{"Прочность не обеспечена.", R, true}));
    EXPECT_EQ(
        lines[3],
        (TReportLine{"Максимальный момент 175,0 кг*м. Несущая способность 195,0 кг*м.", R, true}));
}

// Flim equal to Fmax: the deflection fails and its line is red.
TEST(WriteReport, DeflectionEqualToAllowedFails) {
    TRafterResult result = GivenLoadsResult();
    result.Fmax = 1.5f;
    result.Flim = 1.5_ext;
    result.DeflectionOk = false;
    const std::vector<TReportLine> lines = Write(result);
    EXPECT_EQ(lines[1], (TReportLine{"По прогибам сечение не проходит.", R, true}));
    EXPECT_EQ(lines[4],
              (TReportLine{"Максимальный прогиб 1,5 см. Допустимый прогиб 1,5 см.", R, true}));
}

// The reserve is printed from Reserve x 100 in extended precision: rounding
// the product to a float first would print 11,44%.
TEST(WriteReport, ReservePercentIsFormedInExtendedPrecision) {
    TRafterResult result = GivenLoadsResult();
    result.Reserve = 0.11445f; // x 100 is 11.4450000226..., as a float 11.4449997
    const float narrowed = result.Reserve * 100.0f;
    ASSERT_EQ(FormatFixed(Extended(narrowed), 2, ","), "11,44");
    EXPECT_EQ(Write(result)[3].Text, "Максимальный момент 175,0 кг*м. Несущая способность "
                                     "195,0 кг*м. Запас 11,45%.");
}

// The capacity and the allowed deflection print from their extended values.
TEST(WriteReport, ExtendedQuantitiesAreNotNarrowedFirst) {
    TRafterResult result = GivenLoadsResult();
    result.Capacity = 1234.04999999999999_ext; // as a float it would be 1234.05005
    result.Flim = 0.04999999999999999_ext;     // as a float it would be 0.0500000007
    const std::vector<TReportLine> lines = Write(result);
    EXPECT_EQ(lines[3].Text, "Максимальный момент 175,0 кг*м. Несущая способность 1234,0 кг*м. "
                             "Запас 11,43%.");
    EXPECT_EQ(lines[4].Text, "Максимальный прогиб 1,6 см. Допустимый прогиб 0,0 см.");
}

// Whatever the box holds before a report, the report replaces it and its
// style never shows.
TEST(WriteReport, ReplacesPreviousContentAndStyle) {
    TRecordingReportBox box;
    box.SetColor(G);
    box.AppendLine("typed by the user");
    EXPECT_EQ(Write(DefaultAnalysisResult(), box), DefaultReport(","));
    box.SetColor(R);
    EXPECT_EQ(Write(GivenLoadsResult(), box), GivenLoadsReport(","));
}

TEST(RecordingReportBox, RecordsTheStyleCurrentAtEachLine) {
    TRecordingReportBox box;
    box.AppendLine("a");
    box.SetColor(G);
    box.AppendLine("b");
    box.TurnBoldOn();
    box.AppendLine("c");
    box.Clear();
    box.AppendLine("d");
    box.SetColor(R);
    box.TurnBoldOn();
    box.AppendLine("");
    EXPECT_EQ(box.Lines(), (std::vector<TReportLine>{{"d", G, true}, {"", R, true}}));
}

} // namespace
} // namespace kalvera
