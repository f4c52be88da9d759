// Where the calculation sheet goes on to a new A4 page, decided once in the
// model so that the Qt painter and the browser page break at the same
// places (TSheetSection::NewPage) and number the pages alike.
//
// The heights are estimated from the sizes of report/sheet_style.h and text
// widths taken generously from the face's glyph widths, so that a renderer
// never finds a page fuller than the estimate. The sheet stays on one page
// when it fits there; otherwise the first section after the diagram (the
// statics end with it; the load arrangements and the checks follow) opens
// the second page, and any further section that does not fit opens another. The diagram stays with
// the section before it, and the report's ten lines with the last section.
#pragma once

#include "report/sheet.h"

#include <string>
#include <string_view>

namespace kalvera {

// Sets NewPage on the sections that open a page; NumberPages (sheet.h)
// numbers them after.
void BreakIntoPages(TSheet &sheet);

// "Лист 2 из 3". Inline: the sheet's renderers, loaded as libraries, link
// no part of report.
inline std::string SheetNumberText(int page, int pages) {
    return "Лист " + std::to_string(page) + " из " + std::to_string(pages);
}

// The generous width of `text` in the sheet's face at `points`, mm.
double EstimatedTextWidthMm(std::string_view text, double points, bool bold = false);

// The lines `text` takes when wrapped between words into `width` mm, the
// lines after the first indented by `indent` mm.
int EstimatedLines(std::string_view text, double points, double width, double indent = 0,
                   bool bold = false);

// The title block's height for `particulars`, mm.
double EstimatedTitleBlockHeightMm(const TSheetParticulars &particulars);

} // namespace kalvera
