// The calculation sheet's builder: the document model of report/sheet.h
// made from one successful calculation, stamped and its pages numbered (a
// booklet numbers its sheets through). The model holds no clock: the date
// and time of the calculation come in as data.
#pragma once

#include "calc/calculation.h"
#include "calc/request.h"
#include "report/sheet.h"
#include "report/sheet_selection.h"

namespace kalvera {

// When the calculation ran, local time.
struct TSheetStamp {
    int Year = 2000;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
};

// A sheet with nothing but the program, the date and the title block's
// particulars, for a builder to fill.
TSheet StampedSheet(const TSheetStamp &stamp, const TSheetParticulars &particulars);
// The A4 pages `sheet` takes: one, and one more for each section that opens a page.
int PageCount(const TSheet &sheet);
// Numbers the sheet's pages from `first` on, "Лист 3 из 6" with `total` 6.
void NumberPages(TSheet &sheet, int first, int total);

// The sheet of the successful calculation `record` of `request`; with
// `selection`, it opens with how its section was chosen.
TSheet BuildSheet(const TRafterRequest &request, const TCalculation &record,
                  const TSheetStamp &stamp, const TSheetParticulars &particulars = {},
                  const TSheetSelection *selection = nullptr);

} // namespace kalvera
