// The sheet's JSON for the page: every part of the model the painter draws
// crosses, warnings as warnings, page breaks and numbers, the particulars and
// the style table.
#include "web/sheet_json.h"

#include "report/sheet_builder.h"
#include "report/sheet_style.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvera::web {
namespace {

std::size_t Count(const std::string &text, const std::string &piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

TEST(SheetJson, CarriesTheWholeModel) {
    // Uplift at C: a warning section among the others.
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = "4200";
    request.Text(TInputField::LEB) = "1800";
    request.Text(TInputField::LEUgol) = "35";
    const TCalculationOutcome outcome = Calculate(request);
    const TSheet sheet = BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 13, 9, 5},
                                    {"Дом \"А\"", "СН-1", "Петров", "Сидоров"});
    TJsonText json;
    WriteSheetJson(json, sheet);
    const std::string text(json.Text());

    std::size_t rows = 0;
    std::size_t warnings = 0;
    std::size_t breaks = 0;
    for (const TSheetSection &section : sheet.Sections) {
        EXPECT_NE(text.find("\"title\":\"" + section.Title + "\""), std::string::npos)
            << section.Title;
        rows += section.Rows.size();
        breaks += section.NewPage ? 1 : 0;
        for (const TSheetRow &row : section.Rows)
            warnings += row.Kind == TSheetRowKind::Warning ? 1 : 0;
    }
    ASSERT_GT(warnings, 0u);
    ASSERT_GT(breaks, 0u);
    EXPECT_EQ(Count(text, "\"kind\":"), rows);
    EXPECT_EQ(Count(text, "\"kind\":\"warning\""), warnings);
    EXPECT_EQ(Count(text, "\"newPage\":true"), breaks);
    EXPECT_EQ(Count(text, "\"newPage\":"), sheet.Sections.size());
    std::string numbers = "\"sheetNumbers\":[";
    for (std::size_t i = 0; i < sheet.SheetNumbers.size(); ++i)
        numbers += (i ? ",\"" : "\"") + sheet.SheetNumbers[i] + "\"";
    EXPECT_NE(text.find(numbers + "]"), std::string::npos) << numbers;
    for (const char *piece :
         {"\"particulars\":{\"object\":\"Дом \\\"А\\\"\",\"element\":\"СН-1\",\"designer\":"
          "\"Петров\",\"checker\":\"Сидоров\"}",
          "\"date\":\"13.12.2026\"", "\"stamp\":\"Дата расчета: 13.12.2026 09:05\"",
          "\"sectionsBeforeDiagram\":", "\"bodyPoints\":8,", "\"warningColour\":11534336,",
          "\"fontFamilies\":[\"Liberation Sans\",\"Arial\",\"DejaVu Sans\"]",
          "\"diagramHeading\":\"Расчетная схема, реакции опор и эпюра моментов, кг·м\""})
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    EXPECT_EQ(Count(text, "\"bold\":"), sheet.Report.size());
    EXPECT_EQ(Count(text, "\"text\":"), sheet.Report.size() + sheet.DiagramLayout.Labels.size());
}

} // namespace
} // namespace kalvera::web
