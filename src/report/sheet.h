// The calculation sheet's document model: one calculation written out so
// that a checking engineer can follow and sign every number, as sections of
// rows and a title block that both renderers (the Qt painter, which the
// window and kalvera-batch share, and the page) lay out alike on A4 pages,
// broken where the model says (report/sheet_pages.h) and sized by
// report/sheet_style.h. It is made by BuildSheet (report/sheet_builder.h);
// the renderers read it and compute nothing.
//
// Every intermediate is given as formula, substituted values and result;
// the substituted values are the printed texts of the results before them,
// five significant digits, so that the arithmetic can be redone from the
// sheet alone. Quantities the ten-line report prints also appear with the
// report's text. The inputs are the values the calculation read.
#pragma once

#include "calc/moment_diagram.h"
#include "report/diagram_layout.h"
#include "report/recording_report_box.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kalvera {

// What the title block names besides the program and the date; an empty
// text prints as a blank line to fill in by hand. UTF-8.
struct TSheetParticulars {
    std::string Object;   // объект
    std::string Element;  // марка элемента
    std::string Designer; // разработал
    std::string Checker;  // проверил
};

enum class TSheetRowKind {
    Quantity, // Label, then Value and Unit: "Пролет А, мм" "3000"
    Formula,  // Label is the formula with its values; Value and Unit the result
    Note,     // Label is the whole text
    Warning,  // Label is the whole text, to be shown so that it cannot be missed
};

struct TSheetRow {
    TSheetRowKind Kind = TSheetRowKind::Quantity;
    std::string Label; // UTF-8
    std::string Value; // the number as printed, e.g. "241,7"
    std::string Unit;  // e.g. "кг·м"; empty for a pure number
};

struct TSheetSection {
    std::string Title;
    int Columns =
        1; // Quantity rows, and Formula rows short enough, may share a line in two columns
    std::vector<TSheetRow> Rows;
    bool NewPage = false; // the section opens a new A4 page of the sheet
};

struct TSheet {
    std::string Title; // "Расчет стропильной ноги по двухпролетной неразрезной схеме"
    std::string Program; // "Кальвера 1.0.1"
    std::string Stamp;   // "Дата расчета: 13.12.2026 00:26"
    std::string Date;    // "13.12.2026", for the title block
    // The title block's number on each A4 page ("Лист 1 из 2"): one for the
    // first page and one for each section that opens a new page.
    std::vector<std::string> SheetNumbers;
    TSheetParticulars Particulars;
    std::vector<TSheetSection> Sections;
    std::size_t SectionsBeforeDiagram = 0; // the diagram follows the statics
    TMomentDiagram Diagram;
    TDiagramLayout DiagramLayout;    // the diagram's lines and labels, in mm; none when Width is 0
    std::vector<TReportLine> Report; // the ten lines as the report box shows them
};

} // namespace kalvera
