#include "report/expected_reports.h"
#include "report/recording_report_box.h"
#include "report/report.h"
#include "web/utf16_report_box.h"
#include "web/utf16_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::web {
namespace {

std::u16string Converted(std::string_view utf8) {
    TUtf16Text text;
    text.Append(utf8);
    return {text.Data(), text.Size()};
}

struct TConversionCase {
    const char *Name;
    std::string Utf8;
    std::u16string Utf16; // as the Encoding Standard's UTF-8 decoder gives it
};

void PrintTo(const TConversionCase &row, std::ostream *out) {
    *out << row.Name;
}

// Each case is placed after every one of these beginnings, so that it meets
// the eight-byte steps at every offset (their lengths in bytes cover 0 to 7
// and beyond), whole or cut by them, and before the same texts, so that a
// broken sequence is followed by whole characters.
const std::vector<std::pair<std::string, std::u16string>> kSurroundings = {
    {"", u""},
    {"a", u"a"},
    {"ж", u"ж"},
    {"abc", u"abc"},
    {"ж ж", u"ж ж"},
    {"1,5 ", u"1,5 "},
    {"жжж", u"жжж"},
    {"ab ж1", u"ab ж1"},
    {"Момент", u"Момент"},
    {"W = 187", u"W = 187"},
    {"прогиб 2", u"прогиб 2"},
    {"Прочность не", u"Прочность не"},
};

class Utf16Conversion : public ::testing::TestWithParam<TConversionCase> {};

TEST_P(Utf16Conversion, AtEveryOffset) {
    const TConversionCase &row = GetParam();
    for (const auto &[before, beforeUnits] : kSurroundings)
        for (const auto &[after, afterUnits] : kSurroundings)
            EXPECT_EQ(Converted(before + row.Utf8 + after), beforeUnits + row.Utf16 + afterUnits)
                << "after \"" << before << "\", before \"" << after << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf16Conversion,
    ::testing::Values(
        TConversionCase{"Empty", "", u""},
        TConversionCase{"AsciiRun", "Ugol = 30.5, qn = 130", u"Ugol = 30.5, qn = 130"},
        TConversionCase{"CyrillicRun", "Расчетное сопротивление", u"Расчетное сопротивление"},
        TConversionCase{"TwoByteBounds", "\xC2\x80\xDF\xBF\xC2\x80\xDF\xBF",
                        u"\u0080\u07FF\u0080\u07FF"},
        TConversionCase{"ThreeBytes", "12 \xE2\x82\xAC", u"12 \u20AC"},
        TConversionCase{"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        // Overlong two-byte forms: each byte is one replacement, also
        // where the other three characters of a step are letters.
        TConversionCase{"OverlongC0", "жжж\xC0\x80", u"жжж\uFFFD\uFFFD"},
        TConversionCase{"OverlongC1", "\xC1\xBFжжж", u"\uFFFD\uFFFDжжж"},
        TConversionCase{"LoneContinuation", "\x80\xBF", u"\uFFFD\uFFFD"},
        TConversionCase{"LeadBeforeAscii",
                        "\xD0"
                        "A",
                        u"\uFFFDA"},
        TConversionCase{"LeadBeforeLead", "\xD0\xD0\xB6", u"\uFFFDж"},
        TConversionCase{"ThreeBytesCut",
                        "\xE2\x82"
                        "5",
                        u"\uFFFD5"},
        TConversionCase{"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        TConversionCase{"PastLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        TConversionCase{"NoSuchLead", "\xF5\xFF", u"\uFFFD\uFFFD"}),
    [](const auto &test) { return std::string(test.param.Name); });

TEST(Utf16Conversion, CutAtTheEnd) {
    EXPECT_EQ(Converted("мм\xD0"), u"мм\uFFFD");
    EXPECT_EQ(Converted("\xF0\x9F\x98"), u"\uFFFD");
}

TEST(Utf16Text, AppendsKeepEarlierText) {
    TUtf16Text text;
    // An empty report's text: no units at no address.
    text.Append(std::u16string_view());
    EXPECT_EQ(text.Size(), 0U);
    text.Append(u'R');
    text.Append(std::string_view("Ми 2"));
    text.Append(std::u16string_view(u"\n\u0416"));
    EXPECT_EQ(std::u16string(text.Data(), text.Size()), u"RМи 2\n\u0416");
    text.Clear();
    text.Append(std::string_view("a"));
    EXPECT_EQ(std::u16string(text.Data(), text.Size()), u"a");
}

struct TBoxCase {
    const char *Name;
    bool StrengthOk;
    bool DeflectionOk;
};

void PrintTo(const TBoxCase &row, std::ostream *out) {
    *out << row.Name;
}

class Utf16ReportBoxVerdicts : public ::testing::TestWithParam<TBoxCase> {};

// The recording box is the reference: the same lines with a break between
// each two, and each line's colour and weight in its bits.
TEST_P(Utf16ReportBoxVerdicts, HoldsWhatTheRecordingBoxRecords) {
    TRafterResult result = GivenLoadsResult();
    result.StrengthOk = GetParam().StrengthOk;
    result.DeflectionOk = GetParam().DeflectionOk;
    TRecordingReportBox recorded;
    TUtf16ReportBox box;
    WriteReport(result, ",", recorded);
    WriteReport(result, ",", box);

    std::string joined;
    std::uint32_t styles = 0;
    for (std::size_t i = 0; i < recorded.Lines().size(); ++i) {
        const TReportLine &line = recorded.Lines()[i];
        joined += (i == 0 ? "" : "\n") + line.Text;
        if (line.Color == TReportColor::Green)
            styles |= 1U << i;
        if (line.Bold)
            styles |= 1U << (TUtf16ReportBox::kBoldShift + i);
    }
    EXPECT_EQ(std::u16string(box.Text()), Converted(joined));
    EXPECT_EQ(box.Styles(), styles);
}

INSTANTIATE_TEST_SUITE_P(AllFour, Utf16ReportBoxVerdicts,
                         ::testing::Values(TBoxCase{"BothPass", true, true},
                                           TBoxCase{"DeflectionFails", true, false},
                                           TBoxCase{"StrengthFails", false, true},
                                           TBoxCase{"BothFail", false, false}),
                         [](const auto &test) { return std::string(test.param.Name); });

TEST(Utf16ReportBox, ClearingDropsTheLinesAndKeepsTheStyle) {
    TUtf16ReportBox box;
    box.SetColor(TReportColor::Green);
    box.TurnBoldOn();
    box.AppendLine("до");
    box.Clear();
    box.AppendLine("");
    box.SetColor(TReportColor::Red);
    box.AppendLine("б");
    EXPECT_EQ(std::u16string(box.Text()), u"\nб");
    EXPECT_EQ(box.Styles(), 0b1U | (0b11U << TUtf16ReportBox::kBoldShift));
}

} // namespace
} // namespace kalvera::web
