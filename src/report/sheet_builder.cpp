#include "report/sheet_builder.h"

#include "calc/support_reactions.h"
#include "report/calculation_warnings.h"
#include "report/plausibility_texts.h"
#include "report/recording_report_box.h"
#include "report/sheet_pages.h"
#include "report/sheet_sections.h"
#include "report/sheet_selection.h"
#include "report/sheet_style.h"
#include "report/sheet_writer.h"
#include "report/title_block_text.h"

#include <algorithm>
#include <cstdio>

#ifndef KALVERA_VERSION
#error "KALVERA_VERSION names the program's version"
#endif

namespace kalvera {

namespace {

std::string DateText(const TSheetStamp &stamp) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", stamp.Day, stamp.Month, stamp.Year);
    return text;
}

std::string TimeText(const TSheetStamp &stamp) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", stamp.Hour, stamp.Minute);
    return text;
}

TDiagramTexts DiagramTexts(const TRafterResult &r, const TMomentDiagram &diagram,
                           const TSupportReactions &reactions, const TPrintedQuantities &printed,
                           const TSheetWriter &w) {
    constexpr int kDigits = 4; // the drawing's labels: short, the sheet's rows have five
    TDiagramTexts texts;
    texts.Load = "qр⊥ = " + w.Number(r.qrPerp, kDigits) + " кг/м";
    texts.SpanA = "LA = " + w.Number(r.LA, kDigits) + " м";
    texts.SpanB = "LB = " + w.Number(r.LB, kDigits) + " м";
    if (reactions.Valid) {
        texts.ReactionA = "RA⊥ = " + w.Number(reactions.A, kDigits) + " кг";
        texts.ReactionB = "RB⊥ = " + w.Number(reactions.B, kDigits) + " кг";
        texts.ReactionC = "RC⊥ = " + w.Number(reactions.C, kDigits) + " кг";
    }
    texts.SupportMoment = "MB = " + printed.Mmax;
    if (diagram.PeakA)
        texts.PeakA = w.Number(diagram.PeakA->M, kDigits);
    if (diagram.PeakB)
        texts.PeakB = w.Number(diagram.PeakB->M, kDigits);
    texts.NoBeam = "Пролеты не образуют балку: эпюра не строится.";
    return texts;
}

} // namespace

TSheet StampedSheet(const TSheetStamp &stamp, const TSheetParticulars &particulars) {
    TSheet sheet;
    sheet.Program = "Кальвера " KALVERA_VERSION;
    sheet.Date = DateText(stamp);
    sheet.Stamp = "Дата расчета: " + sheet.Date + " " + TimeText(stamp);
    sheet.Particulars = TitleBlockParticulars(particulars);
    return sheet;
}

int PageCount(const TSheet &sheet) {
    return 1 + static_cast<int>(std::count_if(sheet.Sections.begin(), sheet.Sections.end(),
                                              [](const TSheetSection &s) { return s.NewPage; }));
}

void NumberPages(TSheet &sheet, int first, int total) {
    sheet.SheetNumbers.clear();
    for (int page = 0; page < PageCount(sheet); ++page)
        sheet.SheetNumbers.push_back(SheetNumberText(first + page, total));
}

TSheet BuildSheet(const TRafterRequest &request, const TCalculation &record,
                  const TSheetStamp &stamp, const TSheetParticulars &particulars,
                  const TSheetSelection *selection) {
    const TSheetWriter w(request.DecimalSymbol);
    const TRafterResult &r = record.Result;
    const TPrintedQuantities printed = PrintQuantities(r, request.DecimalSymbol);
    const TSupportReactions reactions = SupportReactionsOf(r);

    TSheet sheet = StampedSheet(stamp, particulars);
    sheet.Title = "Расчет стропильной ноги по двухпролетной неразрезной схеме";

    if (selection != nullptr)
        sheet.Sections.push_back(SelectionSection(*selection));
    sheet.Sections.push_back(InputsSection(request, record.Input, w));
    sheet.Sections.push_back(BasisSection(record, w));
    sheet.Sections.push_back(LoadsSection(record, w));
    sheet.Sections.push_back(GeometrySection(record, w));
    sheet.Sections.push_back(StaticsSection(record, reactions, w));
    sheet.SectionsBeforeDiagram = sheet.Sections.size();
    sheet.Sections.push_back(ArrangementsSection(record, w));
    sheet.Sections.push_back(ShearSection(record, w));
    sheet.Sections.push_back(AlongSlopeSection(record, w));
    const std::vector<std::string> warnings = CalculationWarnings(record, request.DecimalSymbol);
    const std::string invalid = InvalidityReason(record.Input, request.DecimalSymbol);
    if (!warnings.empty()) {
        TSheetSection section{"Внимание", 1, {}};
        for (const std::string &text : warnings)
            section.Rows.push_back(Warning(text));
        sheet.Sections.push_back(std::move(section));
    }
    sheet.Sections.push_back(StrengthSection(r, printed, invalid, w));
    sheet.Sections.push_back(DeflectionSection(record, invalid, w));
    sheet.Sections.push_back(NotCheckedSection(record));

    sheet.Diagram = MomentDiagramOf(r);
    sheet.DiagramLayout = LayOutDiagram(
        sheet.Diagram, DiagramTexts(r, sheet.Diagram, reactions, printed, w), kSheetContentWidthMm);

    TRecordingReportBox box;
    WriteReport(r, printed, box);
    sheet.Report = box.Lines();

    // Every number the sheet prints with a true minus sign, those of texts
    // formed elsewhere (the report's quantities, the warnings) too; the ten
    // report lines keep the report box's texts.
    for (TSheetSection &section : sheet.Sections)
        for (TSheetRow &row : section.Rows) {
            row.Label = WithMinusSigns(std::move(row.Label));
            row.Value = WithMinusSigns(std::move(row.Value));
        }
    for (TDiagramLabel &label : sheet.DiagramLayout.Labels)
        label.Text = WithMinusSigns(std::move(label.Text));
    BreakIntoPages(sheet);
    NumberPages(sheet, 1, PageCount(sheet));
    return sheet;
}

} // namespace kalvera
