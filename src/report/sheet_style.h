// The one table of the calculation sheet's sizes, colours and fixed words,
// read by both renderers: the Qt painter includes it, the browser page gets
// it with the sheet (web/sheet_json.cpp). Lengths in millimetres on the A4
// page, type sizes in points; no text of the sheet is set smaller than
// kSheetSmallestPoints, a sheet that needs more room goes on to another page.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalvera {

// The page and its margins.
inline constexpr double kSheetPageWidthMm = 210; // A4 portrait
inline constexpr double kSheetPageHeightMm = 297;
inline constexpr double kSheetSideMarginMm = 15;         // left and right
inline constexpr double kSheetTopMarginMm = 10;          // top and bottom
inline constexpr double kSheetContentWidthMm = 180;      // the page less its side margins
inline constexpr double kSheetTitleBlockGapMm = 2;       // kept free above the title block
inline constexpr double kSheetSectionGapMm = 1;          // above a section's heading
inline constexpr double kSheetDiagramGapMm = 1.2;        // above the diagram's heading
inline constexpr double kSheetRuleGapMm = 1;             // above and below the header's rule
inline constexpr double kSheetColumnGapMm = 8;           // between the two columns of a section
inline constexpr double kSheetIndentMm = 6;              // continuation lines of a wrapped row
inline constexpr double kSheetQuantityLabelShare = 0.66; // a quantity's label, of its column
inline constexpr double kSheetQuantityValueShare = 0.2;  // its value, right-aligned
inline constexpr double kSheetQuantityUnitGapMm = 1.5;

// Type: one face (Liberation Sans, or Arial, which has its widths), sizes in
// points; a line's pitch is kSheetLineSpacing times its size.
inline constexpr double kSheetSmallestPoints = 8;
inline constexpr double kSheetTitlePoints = 12;
inline constexpr double kSheetHeadingPoints = 9;
inline constexpr double kSheetBodyPoints = 8;
inline constexpr double kSheetTitleBlockPoints = 8;
inline constexpr double kSheetDiagramLabelPoints = 8;
inline constexpr double kSheetLineSpacing = 1.15;
inline constexpr std::string_view kSheetFontFamilies[] = {"Liberation Sans", "Arial",
                                                          "DejaVu Sans"};

// The title block at the foot of every page: four rows, each as high as its
// longest text needs (kSheetTitleBlockLines lines for the longest texts the
// dialog takes, more rather than a text cut).
inline constexpr int kSheetTitleBlockRows = 4;
inline constexpr int kSheetTitleBlockLines = 3;
inline constexpr double kSheetTitleBlockCaptionMm = 28;   // "Марка элемента"
inline constexpr double kSheetTitleBlockSignatureMm = 34; // "Подпись"
inline constexpr double kSheetTitleBlockRightMm = 42;     // date, program, sheet number
inline constexpr double kSheetTitleBlockPaddingMm = 1;    // around a cell's text
inline constexpr double kSheetTitleBlockFrameMm = 0.35;   // the outer frame's stroke
inline constexpr double kSheetTitleBlockLineMm = 0.2;     // the inner lines' stroke
// The cells' widths: the object across the whole block, the element mark
// beside the date, designer and checker beside their signatures.
inline constexpr double kSheetObjectCellMm = kSheetContentWidthMm - kSheetTitleBlockCaptionMm;
inline constexpr double kSheetElementCellMm = kSheetObjectCellMm - kSheetTitleBlockRightMm;
inline constexpr double kSheetPersonCellMm = kSheetElementCellMm - kSheetTitleBlockSignatureMm;

// The diagram.
inline constexpr double kSheetThinStrokeMm = 0.2; // load, supports, axis, curve
inline constexpr double kSheetBeamStrokeMm = 0.6;
inline constexpr double kSheetRuleStrokeMm = 0.2; // the header's rule
inline constexpr int kSheetLoadArrows = 24;       // arrows across the whole beam
inline constexpr double kSheetArrowHeadMm = 1.2;  // an arrow head's length
inline constexpr double kSheetArrowHalfWidthMm = 0.6;
inline constexpr double kSheetArrowGapMm = 0.8; // between an arrow's tip and the beam
inline constexpr double kSheetSupportHalfWidthMm = 1.6;
inline constexpr double kSheetSupportHeightMm = 2.8;
inline constexpr double kSheetLoadArrowMm = 5;            // from the load's line to the beam
inline constexpr double kSheetDiagramLabelHeightMm = 3.6; // one label's line

// Colours, 0xRRGGBB. The diagram's fill is opaque: PDF/A-1 allows no
// transparency.
inline constexpr std::uint32_t kSheetTextColour = 0x000000;
inline constexpr std::uint32_t kSheetWarningColour = 0xB00000; // warnings, bold
inline constexpr std::uint32_t kSheetDiagramFill = 0xE4E4E4;

// The sheet's own words besides its sections'.
inline constexpr std::string_view kSheetDiagramHeading =
    "Расчетная схема, реакции опор и эпюра моментов, кг·м";
inline constexpr std::string_view kSheetReportHeading = "Результат расчета";
inline constexpr std::string_view kSheetObjectCaption = "Объект";
inline constexpr std::string_view kSheetElementCaption = "Марка элемента";
inline constexpr std::string_view kSheetDesignerCaption = "Разработал";
inline constexpr std::string_view kSheetCheckerCaption = "Проверил";
inline constexpr std::string_view kSheetSignatureCaption = "Подпись";
inline constexpr std::string_view kSheetDateCaption = "Дата: ";

inline constexpr double kMillimetresPerPoint = 25.4 / 72;

// The pitch of a line of `points`, mm.
constexpr double SheetLinePitchMm(double points) {
    return points * kMillimetresPerPoint * kSheetLineSpacing;
}

} // namespace kalvera
