// The sheet's note on how kalvera-batch chose its section: the row's own
// verdict for each pair of checks, the closest section when none passes,
// and the note's place before the inputs.
#include "calc/section_selection.h"
#include "report/selection_texts.h"
#include "report/sheet_builder.h"
#include "report/sheet_selection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kalvera {
namespace {

std::vector<std::string> Labels(const TSheetSection &section) {
    std::vector<std::string> labels;
    for (const TSheetRow &row : section.Rows)
        labels.push_back(row.Label);
    return labels;
}

TEST(SheetSelection, TheTypedSectionsVerdictNamesTheFailingCheck) {
    struct TCase {
        bool StrengthOk, DeflectionOk;
        const char *Verdict;
    };
    const TCase cases[] = {
        {true, true, "Заданное сечение 50 × 150 мм: проходит обе проверки."},
        {false, true, "Заданное сечение 50 × 150 мм: не проходит проверку прочности."},
        {true, false, "Заданное сечение 50 × 150 мм: не проходит проверку прогиба."},
        {false, false, "Заданное сечение 50 × 150 мм: не проходит проверки прочности и прогиба."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Verdict);
        TSheetSelection selection;
        selection.Tried = 72;
        selection.Passing = 49;
        selection.Proposal = TSection{40, 200};
        selection.TypedB = "50";
        selection.TypedH = "150";
        selection.TypedStrengthOk = c.StrengthOk;
        selection.TypedDeflectionOk = c.DeflectionOk;
        const std::vector<std::string> labels = Labels(SelectionSection(selection));
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back(), c.Verdict);
    }
}

// From a real selection: counts, the closest with its uses, the request's
// own texts; and the note opens the sheet.
TEST(SheetSelection, NoneOfAListPassesAndTheClosestIsNamed) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = "9000";
    request.Text(TInputField::LEB) = "9000";
    const TCalculationOutcome own = Calculate(request);
    ASSERT_TRUE(std::holds_alternative<TCalculation>(own));
    const TSection list[] = {{50, 150}, {100, 200}};
    const TSelectionOutcome outcome = SelectSection(request, list);
    ASSERT_TRUE(std::holds_alternative<TSelection>(outcome));
    const TSheetSelection note = SheetSelectionOf(std::get<TSelection>(outcome), false, request,
                                                  std::get<TCalculation>(own).Result);
    EXPECT_FALSE(note.Proposal);
    ASSERT_TRUE(note.Closest);
    EXPECT_EQ(*note.Closest, (TSection{100, 200}));

    const TSheet sheet = BuildSheet(request, std::get<TCalculation>(own), {}, {}, &note);
    ASSERT_FALSE(sheet.Sections.empty());
    const TSheetSection &section = sheet.Sections.front();
    EXPECT_EQ(section.Title, "Подбор сечения");
    const std::vector<std::string> labels = Labels(section);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], "Сортамент: сечения заданного списка (--sections), опробовано 2.");
    EXPECT_EQ(labels[2], "Проходят обе проверки: 0 из 2.");
    EXPECT_EQ(section.Rows[3].Kind, TSheetRowKind::Warning);
    EXPECT_TRUE(labels[3].starts_with("Ни одно сечение сортамента не проходит обе проверки; "
                                      "ближайшее — 100 × 200 мм (прочность "))
        << labels[3];
    EXPECT_NE(labels[3].find(" %, прогиб "), std::string::npos);
    EXPECT_EQ(labels[4], "Заданное сечение 50 × 150 мм: не проходит проверки прочности и прогиба.");

    const TSheet plain = BuildSheet(request, std::get<TCalculation>(own), {});
    EXPECT_EQ(sheet.Sections.size(), plain.Sections.size() + 1);
    EXPECT_EQ(sheet.SectionsBeforeDiagram, plain.SectionsBeforeDiagram + 1);
}

// The slender mark stands beside the proposal, and the sheet of a slender
// section says under what was not checked that its stability is left open.
TEST(SheetSelection, ASlenderSectionIsMarkedWhereverTheSheetNamesIt) {
    struct TCase {
        const char *name;
        TSection Proposal;
        const char *Accepted; // the note's proposal row up to its colon
        bool Slender;
    };
    const TCase cases[] = {
        {"ratio_5", {40, 200}, "Принято сечение 40 × 200 мм (h/b > 4):", true},
        {"ratio_4_375", {40, 175}, "Принято сечение 40 × 175 мм (h/b > 4):", true},
        {"exactly_4", {50, 200}, "Принято сечение 50 × 200 мм:", false},
        {"square", {100, 100}, "Принято сечение 100 × 100 мм:", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TRafterRequest request = WithSection(DefaultRequest(","), c.Proposal);
        const TCalculationOutcome outcome = Calculate(request);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
        TSheetSelection note;
        note.Tried = 72;
        note.Passing = 1;
        note.Proposal = c.Proposal;
        note.TypedB = "50";
        note.TypedH = "150";
        const TSheet sheet = BuildSheet(request, std::get<TCalculation>(outcome), {}, {}, &note);
        const std::vector<std::string> labels = Labels(sheet.Sections.front());
        ASSERT_GE(labels.size(), 4u);
        EXPECT_TRUE(labels[3].starts_with(c.Accepted)) << labels[3];

        const TSheetSection &notChecked = sheet.Sections.back();
        ASSERT_EQ(notChecked.Title, "Не проверялось");
        ASSERT_EQ(notChecked.Rows.size(), c.Slender ? 2u : 1u);
        if (c.Slender) {
            EXPECT_EQ(notChecked.Rows[1].Kind, TSheetRowKind::Warning);
            EXPECT_EQ(notChecked.Rows[1].Label, kSlenderExplanation);
        }
    }
}

TEST(SheetSelection, TheSmallestThicknessIsNamedWithTheCatalogue) {
    struct TCase {
        bool Standard;
        std::int32_t SmallestWidth;
        const char *Catalogue;
    };
    const TCase cases[] = {
        {true, 0, "Сортамент: стандартные сечения пиломатериалов, опробовано 72."},
        {true, 50,
         "Сортамент: стандартные сечения пиломатериалов толщиной не менее 50 мм, опробовано 72."},
        {false, 60,
         "Сортамент: сечения заданного списка (--sections) толщиной не менее 60 мм, опробовано "
         "72."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Catalogue);
        TSheetSelection note;
        note.StandardCatalogue = c.Standard;
        note.SmallestWidth = c.SmallestWidth;
        note.Tried = 72;
        note.Proposal = TSection{60, 200};
        EXPECT_EQ(Labels(SelectionSection(note)).front(), c.Catalogue);
    }
}

TEST(SheetSelection, SheetSelectionOfKeepsTheSmallestThicknessAskedFor) {
    const TRafterRequest request = DefaultRequest(",");
    const TCalculationOutcome own = Calculate(request);
    ASSERT_TRUE(std::holds_alternative<TCalculation>(own));
    const TSelectionOptions options{75};
    const TSelectionOutcome outcome = SelectSection(request, StandardSections(), options);
    ASSERT_TRUE(std::holds_alternative<TSelection>(outcome));
    const TSheetSelection note = SheetSelectionOf(std::get<TSelection>(outcome), true, request,
                                                  std::get<TCalculation>(own).Result, options);
    EXPECT_EQ(note.SmallestWidth, 75);
    ASSERT_TRUE(note.Proposal);
    EXPECT_GE(note.Proposal->B, 75);
}

TEST(SheetSelection, TheProposalsTextsAreWholeMillimetres) {
    const TRafterRequest request = WithSection(DefaultRequest(","), {40, 200});
    EXPECT_EQ(request.Text(TInputField::LEStrB), "40");
    EXPECT_EQ(request.Text(TInputField::LEStrH), "200");
    EXPECT_EQ(request.Text(TInputField::LEA), DefaultRequest(",").Text(TInputField::LEA));
}

} // namespace
} // namespace kalvera
