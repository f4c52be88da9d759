// The sheet's pages as the model decides them, and its minus signs.
#include "report/sheet.h"
#include "report/sheet_builder.h"
#include "report/sheet_pages.h"
#include "report/sheet_style.h"
#include "report/sheet_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace kalvera {
namespace {

TSheet SheetOf(TRafterRequest request, TSheetParticulars particulars = {}) {
    const TCalculationOutcome outcome = Calculate(request);
    return BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 13, 10, 0}, particulars);
}

TRafterRequest With(std::initializer_list<std::pair<TInputField, const char *>> texts) {
    TRafterRequest request = DefaultRequest(",");
    for (const auto &[field, text] : texts)
        request.Text(field) = text;
    return request;
}

std::vector<std::size_t> PageOpeners(const TSheet &sheet) {
    std::vector<std::size_t> openers;
    for (std::size_t i = 0; i < sheet.Sections.size(); ++i)
        if (sheet.Sections[i].NewPage)
            openers.push_back(i);
    return openers;
}

TEST(SheetPages, EachPageNumberedOfAllAndTheChecksOpenTheSecond) {
    std::string object;
    while (object.size() < 560) // 300 characters, most of them two bytes
        object += "Жилой дом по ул. Центральной ";
    struct TCase {
        const char *Name;
        TSheet Sheet;
        bool ChecksOpenPageTwo = true; // else a taller title block leaves room for less
    };
    const TCase cases[] = {
        {"default", SheetOf(DefaultRequest(","))},
        {"uplift", SheetOf(With({{TInputField::LEA, "4200"},
                                 {TInputField::LEB, "1800"},
                                 {TInputField::LEUgol, "35"}}))},
        {"unequal spans", SheetOf(With({{TInputField::LEA, "6000"}, {TInputField::LEB, "500"}}))},
        {"implausible", SheetOf(With({{TInputField::LEUgol, "100"}}))},
        {"long particulars", SheetOf(DefaultRequest(","), {object, object, object, object}), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TSheet &sheet = c.Sheet;
        const std::vector<std::size_t> openers = PageOpeners(sheet);
        ASSERT_EQ(sheet.SheetNumbers.size(), openers.size() + 1);
        const int pages = static_cast<int>(sheet.SheetNumbers.size());
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(sheet.SheetNumbers[static_cast<std::size_t>(page - 1)],
                      "Лист " + std::to_string(page) + " из " + std::to_string(pages));
        // At 8 pt the whole calculation outgrows one page: the statics and
        // their diagram end the first, the checks begin the second.
        ASSERT_FALSE(openers.empty());
        if (c.ChecksOpenPageTwo)
            EXPECT_EQ(openers, std::vector<std::size_t>{sheet.SectionsBeforeDiagram});
        else
            EXPECT_LE(openers.front(), sheet.SectionsBeforeDiagram);
        EXPECT_FALSE(sheet.Sections.front().NewPage);
    }
}

TEST(SheetPages, ShortSheetStaysOnOnePageAndLongSectionsOpenFurtherPages) {
    TSheet sheet = SheetOf(DefaultRequest(","));
    sheet.Sections.resize(1);
    sheet.SectionsBeforeDiagram = 1;
    sheet.Report.clear();
    BreakIntoPages(sheet);
    NumberPages(sheet, 1, PageCount(sheet));
    EXPECT_TRUE(PageOpeners(sheet).empty());
    EXPECT_EQ(sheet.SheetNumbers, (std::vector<std::string>{"Лист 1 из 1"}));

    // Three sections of 45 notes each: one section a page, whatever comes
    // before the diagram.
    TSheetSection notes{"Примечания", 1, std::vector<TSheetRow>(45, Note("Строка примечания.")),
                        false};
    sheet.Sections = {notes, notes, notes};
    sheet.SectionsBeforeDiagram = 3;
    BreakIntoPages(sheet);
    NumberPages(sheet, 1, PageCount(sheet));
    EXPECT_EQ(PageOpeners(sheet), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(sheet.SheetNumbers.back(), "Лист 3 из 3");
}

TEST(SheetPages, WrappedTextsCountTheirLines) {
    const double width = 100;
    const std::string word = "Сопротивление";
    const double wordWidth = EstimatedTextWidthMm(word, kSheetBodyPoints);
    EXPECT_GT(wordWidth, 15); // 13 letters of about 1.6 mm at 8 pt
    EXPECT_LT(wordWidth, 25);
    std::string sentence;
    while (EstimatedTextWidthMm(sentence + " " + word, kSheetBodyPoints) <= width)
        sentence += sentence.empty() ? word : " " + word;
    EXPECT_EQ(EstimatedLines(sentence, kSheetBodyPoints, width), 1);
    EXPECT_EQ(EstimatedLines(sentence + " " + word, kSheetBodyPoints, width), 2);
    EXPECT_EQ(EstimatedLines(sentence + " " + sentence, kSheetBodyPoints, width), 2);
    // A word wider than the line is broken anywhere.
    EXPECT_EQ(EstimatedLines(std::string(40, 'W'), kSheetBodyPoints, width), 2);
    EXPECT_EQ(EstimatedLines("", kSheetBodyPoints, width), 1);
    // Longer particulars make a taller title block.
    EXPECT_GT(EstimatedTitleBlockHeightMm({sentence + " " + sentence + " " + sentence, "", "", ""}),
              EstimatedTitleBlockHeightMm({}));
}

TEST(SheetMinus, NumbersSignedWithTheMinusSignHyphensElsewhereKept) {
    const std::pair<const char *, const char *> cases[] = {
        {"-5", "−5"},
        {"(-127,90)", "(−127,90)"},
        {"RC = -58,1 кг", "RC = −58,1 кг"},
        {"1,2E-5", "1,2E−5"},
        {"СНБ 5.05.01-2000", "СНБ 5.05.01-2000"},
        {"Иванов-Петров", "Иванов-Петров"},
        {"-", "-"},
        {"от -5 до -7", "от −5 до −7"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(WithMinusSigns(text), expected) << text;
    EXPECT_EQ(TSheetWriter(",").Sub("−5"), "(−5)");
}

TEST(SheetMinus, NoNumberOfTheSheetCarriesAHyphenButTheReportLinesKeepTheirs) {
    // Uplift: RC is negative; an implausible negative span and load.
    const TSheet sheets[] = {
        SheetOf(With(
            {{TInputField::LEA, "4200"}, {TInputField::LEB, "1800"}, {TInputField::LEUgol, "35"}})),
        SheetOf(With({{TInputField::LEB, "-800"}, {TInputField::LEPokr, "-10"}})),
    };
    const std::regex hyphenSign(R"((^|[ (E])-[0-9])");
    for (const TSheet &sheet : sheets) {
        bool minus = false;
        for (const TSheetSection &section : sheet.Sections)
            for (const TSheetRow &row : section.Rows)
                for (const std::string *text : {&row.Label, &row.Value}) {
                    EXPECT_FALSE(std::regex_search(*text, hyphenSign)) << *text;
                    minus = minus || text->find("−") != std::string::npos;
                }
        for (const TDiagramLabel &label : sheet.DiagramLayout.Labels)
            EXPECT_FALSE(std::regex_search(label.Text, hyphenSign)) << label.Text;
        EXPECT_TRUE(minus);
    }
    // The report box's lines are the window's, hyphens and all.
    TRafterRequest request = With({{TInputField::LEB, "-800"}});
    const TCalculationOutcome outcome = Calculate(request);
    TRecordingReportBox box;
    ASSERT_TRUE(ReportOutcome(outcome, ",", box));
    EXPECT_EQ(SheetOf(request).Report, box.Lines());
}

} // namespace
} // namespace kalvera
