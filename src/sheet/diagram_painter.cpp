#include "sheet/diagram_painter.h"

#include "report/sheet_style.h"
#include "sheet/sheet_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

using namespace kalvera;

void PaintDiagram(QPainter &painter, const TDiagramLayout &d, QPointF topLeft, double mm) {
    const auto at = [&](double x, double y) { return topLeft + QPointF(x * mm, y * mm); };
    const QPen thin(SheetColour(kSheetTextColour), kSheetThinStrokeMm * mm);
    const QPen thick(SheetColour(kSheetTextColour), kSheetBeamStrokeMm * mm);
    const double beamLeft = d.SupportX[0];
    const double beamRight = d.SupportX[2];

    // The uniform load over the whole beam.
    painter.setPen(thin);
    painter.drawLine(at(beamLeft, d.LoadY), at(beamRight, d.LoadY));
    const double tip = d.BeamY - kSheetArrowGapMm;
    for (int i = 0; i <= kSheetLoadArrows; ++i) {
        const double x = beamLeft + (beamRight - beamLeft) * i / kSheetLoadArrows;
        painter.drawLine(at(x, d.LoadY), at(x, tip));
        painter.drawLine(at(x - kSheetArrowHalfWidthMm, tip - kSheetArrowHeadMm), at(x, tip));
        painter.drawLine(at(x + kSheetArrowHalfWidthMm, tip - kSheetArrowHeadMm), at(x, tip));
    }

    // The beam on its three supports, spans to scale.
    painter.setPen(thick);
    painter.drawLine(at(beamLeft, d.BeamY), at(beamRight, d.BeamY));
    painter.setPen(thin);
    for (double x : d.SupportX) {
        const QPolygonF support{at(x, d.BeamY),
                                at(x - kSheetSupportHalfWidthMm, d.BeamY + kSheetSupportHeightMm),
                                at(x + kSheetSupportHalfWidthMm, d.BeamY + kSheetSupportHeightMm)};
        painter.drawPolygon(support);
    }

    // The moment diagram on its own axis: hogging above, sagging below, as
    // drawn on the side of the tensioned fibre.
    painter.drawLine(at(beamLeft, d.AxisY), at(beamRight, d.AxisY));
    if (!d.Curve.empty()) {
        QPainterPath path(at(beamLeft, d.AxisY));
        for (const TDiagramPoint &point : d.Curve)
            path.lineTo(at(point.X, point.Y));
        path.lineTo(at(beamRight, d.AxisY));
        painter.setBrush(SheetColour(kSheetDiagramFill));
        painter.drawPath(path);
        painter.setBrush(Qt::NoBrush);
    }

    // Each label in its box at its own size: the layout made the box wide enough.
    painter.setFont(SheetFont(kSheetDiagramLabelPoints));
    painter.setPen(SheetColour(kSheetTextColour));
    for (const TDiagramLabel &label : d.Labels) {
        const QRectF box(at(label.Box.X, label.Box.Y),
                         QSizeF(label.Box.Width * mm, label.Box.Height * mm));
        painter.drawText(box, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip),
                         SheetText(label.Text));
    }
}
