// Draws the calculation sheet: the header, the sections of rows, the beam
// with its moment diagram, the ten report lines in their colours and the
// title block. Shared by the PDF writer and the printer.
//
// The sheet is laid out on A4 portrait pages in the sizes of
// report/sheet_style.h and then scaled, whole, to the device's page:
// landscape, Letter or A5 show the same pages, smaller or larger, never cut.
// The pages break where the model says (TSheetSection::NewPage); content
// that still outgrows a page goes on to a further one instead of being
// shrunk, and every page carries the title block with its number.
#pragma once

#include "report/sheet.h"

class QPainter;
class QPagedPaintDevice;

// Paints `sheet` on the current page of `device`, which `painter` is open on.
void PaintSheet(QPainter &painter, QPagedPaintDevice &device, const kalvera::TSheet &sheet);

// True when the font the sheet is drawn in has the letters of its Russian
// texts; without one (no fonts installed, a fontconfig that finds none) every
// text of the sheet would come out as blank boxes.
bool SheetFontDrawsRussian();

// The pages PaintSheet draws `sheet` on, for the tests.
int SheetPages(QPainter &painter, QPagedPaintDevice &device, const kalvera::TSheet &sheet);

// The scale PaintSheet applies to the A4 layout on `device`'s page (1 on an
// A4 portrait page), for the tests.
double SheetScale(QPainter &painter, QPagedPaintDevice &device, const kalvera::TSheet &sheet);
