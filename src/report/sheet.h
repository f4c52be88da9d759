// The calculation sheet: one calculation written out so that a checking
// engineer can follow every number, as a document model that a renderer
// lays out on one A4 page (the window and kalvera-batch share one).
//
// Every number on the sheet is one the calculation stored; a quantity the
// ten-line report prints has the report's text, the rest show four
// significant digits, all with the request's decimal symbol. The inputs are
// the field texts the calculation converted. The model holds no clock: the
// date and time of the calculation come in as data.
#pragma once

#include "calc/calculation.h"
#include "calc/moment_diagram.h"
#include "calc/request.h"
#include "report/recording_report_box.h"
#include "report/report.h"

#include <string>
#include <vector>

namespace kalvera {

// When the calculation ran, local time.
struct TSheetStamp {
    int Year = 2000;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
};

enum class TSheetRowKind {
    Quantity, // Label, then Value and Unit: "Пролет А, мм" "3000"
    Formula,  // Label is the formula with its values; Value and Unit the result
    Note,     // Label is the whole text
};

struct TSheetRow {
    TSheetRowKind Kind = TSheetRowKind::Quantity;
    std::string Label; // UTF-8
    std::string Value; // the number as printed, e.g. "241,7"
    std::string Unit;  // e.g. "кг·м"; empty for a pure number
};

struct TSheetSection {
    std::string Title;
    int Columns = 1; // Quantity rows may share a line in two columns
    std::vector<TSheetRow> Rows;
};

struct TSheet {
    std::string Title; // "Расчет стропильной ноги по двухпролетной неразрезной схеме"
    std::string Program; // "Кальвера 1.0.1"
    std::string Stamp;   // "Дата расчета: 13.12.2026 00:26"
    std::vector<TSheetSection> Sections;
    TMomentDiagram Diagram;
    std::string SpanALabel;          // m, "3,464": LA under span A
    std::string SpanBLabel;          // m, "2,309": LB under span B
    std::string SupportMomentLabel;  // kg*m, the report's text of Mmax: "241,7"
    std::string PeakALabel;          // kg*m, "155,3"; empty without a peak inside span A
    std::string PeakBLabel;          // kg*m; empty without a peak inside span B
    std::vector<TReportLine> Report; // the ten lines as the report box shows them
};

// The sheet of the successful calculation `record` of `request`.
TSheet BuildSheet(const TRafterRequest &request, const TCalculation &record,
                  const TSheetStamp &stamp);

} // namespace kalvera
