// A selection candidate's figures as the section table and the batch tool
// show them.
#include "report/selection_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

// The only candidate fails, so it must come back in Closest, and its texts can be checked by hand:
// area 5 · 15 = 75 cm², strength use 1.2393 shown as 123.9 %, deflection use 2.2617 / 1.7321 =
// 1.3058 shown as 130.6 %. Deflection governs because its use is the larger, and h/b = 3 earns no
// slender mark.
TEST(DescribeCandidate, ShowsTheWorkedDefaultSectionsFigures) {
    // The default inputs with 50 x 150 fail:
    // sigma / fmd 1.23925292, f / f_lim 2.26174402 / 1.73205078.
    const TSection only[] = {{50, 150}};
    const char *const symbols[] = {",", "."};
    // The same symbol goes into the request and into the texts, so reading the inputs and writing
    // the figures are both exercised with a comma and with a point.
    for (const char *symbol : symbols) {
        SCOPED_TRACE(symbol);
        const TSelectionOutcome outcome = SelectSection(DefaultRequest(symbol), only);
        // The pointer leads into outcome, which must outlive it. get_if gives null when the
        // outcome holds another alternative, and the assertion then ends the test before the
        // dereference.
        const auto *selection = std::get_if<TSelection>(&outcome);
        ASSERT_NE(selection, nullptr);
        ASSERT_TRUE(selection->Closest.has_value());
        const TCandidateTexts texts = DescribeCandidate(*selection->Closest, symbol);
        EXPECT_EQ(texts.Section, "50 × 150");
        EXPECT_EQ(texts.Area, std::string("75") + symbol + "0");
        EXPECT_EQ(texts.StrengthUse, std::string("123") + symbol + "9");
        EXPECT_EQ(texts.DeflectionUse, std::string("130") + symbol + "6");
        EXPECT_EQ(texts.Governs, "прогиб");
        EXPECT_EQ(texts.Slender, "");
    }
}

struct TSectionTextsCase {
    // Becomes part of the generated test's name, so it must be unique in the list and hold nothing
    // but letters, digits and underscores.
    const char *name;
    TSection Section;
    const char *Area; // with ","
    const char *Slender;
};

class SectionTexts : public ::testing::TestWithParam<TSectionTextsCase> {};

// The area is b · h / 100, which turns square millimetres into square centimetres: 40 · 75 / 100 =
// 30,0.
TEST_P(SectionTexts, AreaWithOneDecimalAndTheSlenderMark) {
    const TSectionTextsCase &row = GetParam();
    EXPECT_EQ(AreaText(row.Section, ","), row.Area);
    std::string dotted = row.Area;
    // Relies on Area holding a comma: without one, find returns npos and replace throws
    // std::out_of_range.
    dotted.replace(dotted.find(','), 1, ".");
    EXPECT_EQ(AreaText(row.Section, "."), dotted);
    EXPECT_EQ(SlenderMark(row.Section), row.Slender);
}

// The rows sit on both sides of h/b > 4, a strict limit: 175 / 40 = 4.375 is marked, 175 / 44 =
// 3.98 and 200 / 50 = 4 are not. The halves matter because 26.25 and 31.25 are exact in binary, so
// a formatter that rounds ties to even would give 26,2 and 31,2.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTexts,
    ::testing::Values(TSectionTextsCase{"b40_h75", {40, 75}, "30,0", ""},
                      TSectionTextsCase{"b40_h175_slender", {40, 175}, "70,0", "h/b > 4"},
                      TSectionTextsCase{"b40_h200_slender", {40, 200}, "80,0", "h/b > 4"},
                      TSectionTextsCase{"b44_h175", {44, 175}, "77,0", ""},
                      TSectionTextsCase{"b50_h175", {50, 175}, "87,5", ""},
                      TSectionTextsCase{"b50_h200_exactly_four", {50, 200}, "100,0", ""},
                      // 31,57 and 26,25: rounded to the nearest, a half away from zero.
                      TSectionTextsCase{"b41_h77_rounds_up", {41, 77}, "31,6", ""},
                      TSectionTextsCase{"b35_h75_half", {35, 75}, "26,3", ""},
                      TSectionTextsCase{"b25_h125_slender", {25, 125}, "31,3", "h/b > 4"},
                      TSectionTextsCase{"b250_h250", {250, 250}, "625,0", ""}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(SlenderTexts, TheExplanationOpensWithTheMark) {
    // Ties the two constants together, so that a reader who meets the short mark in a table can
    // find its explanation by the same opening characters.
    EXPECT_EQ(kSlenderExplanation.substr(0, kSlenderMark.size()), kSlenderMark);
    EXPECT_NE(kSlenderExplanation.find("устойчивость"), std::string_view::npos);
}

TEST(CandidateVerdict, NamesTheFailingChecksOrWhyTheCalculationStopped) {
    // Default inputs: 40 x 75 fails both checks, 40 x 200 passes; a 1 x 1
    // section has no whole cubic millimetre of modulus and divides by zero.
    const TSection sections[] = {{40, 75}, {40, 200}, {1, 1}};
    // One call sorts the three sections into three different lists, one in each. The size
    // assertions below guard the indexing and make index 0 unambiguous.
    const TSelectionOutcome outcome = SelectSection(DefaultRequest(","), sections);
    const auto *selection = std::get_if<TSelection>(&outcome);
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->Passing.size(), 1u);
    EXPECT_EQ(CandidateVerdict(selection->Passing[0]), "");
    ASSERT_EQ(selection->Rejected.size(), 1u);
    EXPECT_EQ(CandidateVerdict(selection->Rejected[0]), "не проходит по прочности и прогибу");
    ASSERT_EQ(selection->Failed.size(), 1u);
    EXPECT_EQ(CandidateVerdict(selection->Failed[0]), "Деление на ноль при расчете.");
}

TEST(CandidateNote, JoinsTheCurrentMarkTheVerdictAndTheSlenderMark) {
    // Default inputs: 40 x 75 fails both checks, 40 x 200 (slender) and
    // 50 x 200 pass.
    const TSection sections[] = {{40, 75}, {40, 200}, {50, 200}};
    const TSelectionOutcome outcome = SelectSection(DefaultRequest(","), sections);
    const auto *selection = std::get_if<TSelection>(&outcome);
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->Passing.size(), 2u);
    ASSERT_EQ(selection->Rejected.size(), 1u);
    // Passing[0] is 40 x 200 with h/b = 5, and Passing[1] is 50 x 200 with h/b = 4, which is not
    // slender. The flag says whether the candidate is the current section.
    EXPECT_EQ(CandidateNote(selection->Passing[0], false), "h/b > 4");
    EXPECT_EQ(CandidateNote(selection->Passing[0], true), "текущее; h/b > 4");
    EXPECT_EQ(CandidateNote(selection->Passing[1], false), "");
    EXPECT_EQ(CandidateNote(selection->Passing[1], true), "текущее");
    // Parts are joined by "; " and an empty part brings no separator: this section has h/b =
    // 1.875, so the note ends with the verdict.
    EXPECT_EQ(CandidateNote(selection->Rejected[0], true),
              "текущее; не проходит по прочности и прогибу");
}

struct TSummaryCase {
    const char *name;
    std::vector<TSection> Sections;
    bool GivenLoads;
    const char *Qr; // the design load, kg/m, in the given-loads mode
    // In millimetres. 1 lets every section of these cases through, while 60 shuts out both 40 and
    // 50 and leaves nothing to try.
    int SmallestWidth;
    const char *Summary;
};

class SelectionSummaryOf : public ::testing::TestWithParam<TSummaryCase> {};

// The lightest section is named by area, not by its place in the list: in the first case 40 x 200
// (80 cm²) stands after 50 x 200 (100 cm²) and is still the one named.
TEST_P(SelectionSummaryOf, SaysWhatTheSelectionFound) {
    const TSummaryCase &row = GetParam();
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = row.GivenLoads;
    request.Text(TInputField::LEqr) = row.Qr;
    const TSelectionOutcome outcome =
        SelectSection(request, row.Sections, TSelectionOptions{row.SmallestWidth});
    const auto *selection = std::get_if<TSelection>(&outcome);
    ASSERT_NE(selection, nullptr);
    // The width is handed over again because the sentence for an empty selection quotes it; it
    // must be the width the selection ran with.
    EXPECT_EQ(SelectionSummary(*selection, row.SmallestWidth), row.Summary);
}

// Default inputs: 40 x 75 fails both checks, 40 x 200 and 50 x 200 pass, a
// 1 x 1 section stops at a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionSummaryOf,
    ::testing::Values(
        TSummaryCase{"passing",
                     {{40, 75}, {50, 200}, {40, 200}},
                     false,
                     "200",
                     1,
                     "Обе проверки проходят сечения: 2 из 3. Самое легкое, 40 × 200 мм, выделено."},
        TSummaryCase{"passing_and_stopped",
                     {{1, 1}, {40, 200}},
                     false,
                     "200",
                     1,
                     "Обе проверки проходят сечения: 1 из 2. Самое легкое, 40 × 200 мм, выделено. "
                     "Не удалось рассчитать: 1 × 1."},
        TSummaryCase{"none_passes",
                     {{40, 75}, {50, 200}},
                     true,
                     "90000",
                     1,
                     "Ни одно сечение не проходит обе проверки. Ближе всего подходит 50 × 200 мм."},
        TSummaryCase{"none_tried",
                     {{40, 75}, {50, 200}},
                     false,
                     "200",
                     60,
                     "Нет стандартных сечений толщиной не менее 60 мм."}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace kalvera
