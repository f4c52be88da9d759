// Draws the calculation sheet on one A4 portrait page: the header, the
// sections of rows, the beam with its moment diagram and the ten report lines
// in their colours. Shared by the PDF writer and the printer.
#pragma once

#include "report/sheet.h"

class QPainter;
class QPagedPaintDevice;

// Paints `sheet` on the current page of `device`, which `painter` is open on.
void PaintSheet(QPainter &painter, QPagedPaintDevice &device, const kalvera::TSheet &sheet);
