// The design scheme and the moment diagram on the sheet, drawn where the
// model's layout puts every line and label (report/diagram_layout.h), in
// the strokes and colours of report/sheet_style.h.
#pragma once

#include "report/diagram_layout.h"

#include <QPointF>

class QPainter;

// `layout` with its top-left corner at `topLeft`, `mm` device units to the
// millimetre.
void PaintDiagram(QPainter &painter, const kalvera::TDiagramLayout &layout, QPointF topLeft,
                  double mm);
