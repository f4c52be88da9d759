#include "sheet/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using kalvera::TSheet;
using kalvera::TSheetRow;
using kalvera::TSheetRowKind;
using kalvera::TSheetSection;

constexpr double kMarginMm = 15;
constexpr double kBodyPoints = 8;
constexpr double kSectionPoints = 9;
constexpr double kTitlePoints = 12;
constexpr double kLineSpacing = 1.18;   // line pitch over the font's height
constexpr double kDiagramHeightMm = 46; // load, beam and moment diagram
constexpr double kColumnGapMm = 8;

QString Text(const std::string &text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont SheetFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Lays out the page from top to bottom in device units; one millimetre is mm_.
class TSheetLayout {
  public:
    TSheetLayout(QPainter &painter, QPagedPaintDevice &device)
        : painter_(painter), mm_(device.logicalDpiX() / 25.4), left_(kMarginMm * mm_),
          width_(device.width() - 2 * kMarginMm * mm_), y_(kMarginMm * mm_) {}

    double Mm(double millimetres) const { return millimetres * mm_; }

    void Header(const TSheet &sheet) {
        Use(SheetFont(kTitlePoints, true));
        Line(Text(sheet.Title), left_, width_, Qt::AlignLeft);
        Advance();
        Use(SheetFont(kBodyPoints));
        Line(Text(sheet.Program), left_, width_, Qt::AlignLeft);
        Line(Text(sheet.Stamp), left_, width_, Qt::AlignRight);
        Advance();
        Rule();
    }

    void Section(const TSheetSection &section) {
        y_ += Mm(1.5);
        Use(SheetFont(kSectionPoints, true));
        Line(Text(section.Title), left_, width_, Qt::AlignLeft);
        Advance();
        Use(SheetFont(kBodyPoints));
        const double columnWidth = (width_ - Mm(kColumnGapMm)) / 2;
        int column = 0;
        for (const TSheetRow &row : section.Rows) {
            if (section.Columns == 2 && row.Kind == TSheetRowKind::Quantity) {
                QuantityRow(row, left_ + column * (columnWidth + Mm(kColumnGapMm)), columnWidth);
                if (++column == 2) {
                    column = 0;
                    Advance();
                }
                continue;
            }
            if (column != 0) {
                column = 0;
                Advance();
            }
            if (row.Kind == TSheetRowKind::Quantity)
                QuantityRow(row, left_, width_ * 0.6);
            else
                FullRow(row);
            Advance();
        }
        if (column != 0)
            Advance();
    }

    void Diagram(const TSheet &sheet);

    void Report(const TSheet &sheet) {
        y_ += Mm(1.5);
        Use(SheetFont(kSectionPoints, true));
        Line(QStringLiteral("Результат расчета"), left_, width_, Qt::AlignLeft);
        Advance();
        Use(SheetFont(kBodyPoints, true));
        for (const kalvera::TReportLine &line : sheet.Report) {
            painter_.setPen(QColor(QRgb(static_cast<std::uint32_t>(line.Color))));
            Use(SheetFont(kBodyPoints, line.Bold));
            Line(Text(line.Text), left_, width_, Qt::AlignLeft);
            Advance();
        }
        painter_.setPen(Qt::black);
    }

  private:
    void Use(const QFont &font) {
        painter_.setFont(font);
        metrics_.emplace(font, painter_.device());
    }

    double Pitch() const { return metrics_->height() * kLineSpacing; }
    void Advance() { y_ += Pitch(); }

    // One line of text in the box [x, x + width), elided when it is wider.
    void Line(const QString &text, double x, double width, Qt::Alignment align) {
        const QString shown = metrics_->elidedText(text, Qt::ElideRight, width);
        painter_.drawText(QRectF(x, y_, width, Pitch()), int(align | Qt::AlignVCenter), shown);
    }

    void QuantityRow(const TSheetRow &row, double x, double width) {
        const double labelWidth = width * 0.66;
        const double valueWidth = width * 0.2;
        Line(Text(row.Label), x, labelWidth - Mm(1), Qt::AlignLeft);
        Line(Text(row.Value), x + labelWidth, valueWidth, Qt::AlignRight);
        Line(Text(row.Unit), x + labelWidth + valueWidth + Mm(1.5),
             width - labelWidth - valueWidth - Mm(1.5), Qt::AlignLeft);
    }

    void FullRow(const TSheetRow &row) {
        QString text = Text(row.Label);
        if (row.Kind == TSheetRowKind::Formula) {
            text += QStringLiteral(" = ") + Text(row.Value);
            if (!row.Unit.empty())
                text += QStringLiteral(" ") + Text(row.Unit);
        }
        Line(text, left_, width_, Qt::AlignLeft);
    }

    void Rule() {
        y_ += Mm(1);
        painter_.drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        y_ += Mm(1);
    }

    QPainter &painter_;
    double mm_;
    double left_;
    double width_;
    double y_;
    std::optional<QFontMetricsF> metrics_;
};

void TSheetLayout::Diagram(const TSheet &sheet) {
    const kalvera::TMomentDiagram &d = sheet.Diagram;
    y_ += Mm(1.5);
    Use(SheetFont(kSectionPoints, true));
    Line(QStringLiteral("Расчетная схема и эпюра моментов, кг·м"), left_, width_, Qt::AlignLeft);
    Advance();
    Use(SheetFont(kBodyPoints));

    const double top = y_;
    const double beamLeft = left_ + Mm(12);
    const double beamWidth = width_ - Mm(24);
    const bool drawable = !d.Curve.empty();
    const double total = drawable ? double(d.LA) + double(d.LB) : 2.0;
    const double spanA = drawable ? double(d.LA) : 1.0;
    const auto beamX = [&](double x) { return beamLeft + beamWidth * x / total; };
    const double middleX = beamX(spanA);
    const double endX = beamX(total);

    // The uniform load over the whole beam.
    const double loadTop = top + Mm(2);
    const double beamY = top + Mm(9);
    QPen thin(Qt::black, Mm(0.2));
    QPen thick(Qt::black, Mm(0.6));
    painter_.setPen(thin);
    painter_.drawLine(QPointF(beamLeft, loadTop), QPointF(endX, loadTop));
    const int arrows = 24;
    for (int i = 0; i <= arrows; ++i) {
        const double x = beamLeft + (endX - beamLeft) * i / arrows;
        painter_.drawLine(QPointF(x, loadTop), QPointF(x, beamY - Mm(0.8)));
        painter_.drawLine(QPointF(x - Mm(0.6), beamY - Mm(2)), QPointF(x, beamY - Mm(0.8)));
        painter_.drawLine(QPointF(x + Mm(0.6), beamY - Mm(2)), QPointF(x, beamY - Mm(0.8)));
    }
    painter_.drawText(QRectF(endX + Mm(1.5), loadTop - Mm(2), Mm(10), Mm(4)),
                      int(Qt::AlignLeft | Qt::AlignVCenter), QStringLiteral("q"));

    // The beam on its three supports, spans to scale.
    painter_.setPen(thick);
    painter_.drawLine(QPointF(beamLeft, beamY), QPointF(endX, beamY));
    painter_.setPen(thin);
    for (double x : {beamLeft, middleX, endX}) {
        const QPolygonF support{QPointF(x, beamY), QPointF(x - Mm(1.6), beamY + Mm(2.8)),
                                QPointF(x + Mm(1.6), beamY + Mm(2.8))};
        painter_.drawPolygon(support);
    }
    const double spanLabelY = beamY + Mm(3.2);
    painter_.drawText(QRectF(beamLeft, spanLabelY, middleX - beamLeft, Mm(4)), int(Qt::AlignCenter),
                      QStringLiteral("LA = ") + Text(sheet.SpanALabel) + QStringLiteral(" м"));
    painter_.drawText(QRectF(middleX, spanLabelY, endX - middleX, Mm(4)), int(Qt::AlignCenter),
                      QStringLiteral("LB = ") + Text(sheet.SpanBLabel) + QStringLiteral(" м"));

    // The moment diagram on its own axis: hogging above, sagging below, as
    // drawn on the side of the tensioned fibre.
    const double axisY = top + Mm(29);
    const double reach = Mm(11);
    painter_.drawLine(QPointF(beamLeft, axisY), QPointF(endX, axisY));
    if (drawable) {
        double largest = 0;
        for (const kalvera::TMomentPoint &point : d.Curve)
            largest = std::max(largest, std::fabs(double(point.M)));
        const double scale = largest > 0 && std::isfinite(largest) ? reach / largest : 0;
        const auto at = [&](const kalvera::TMomentPoint &point) {
            return QPointF(beamX(point.X), axisY + double(point.M) * scale);
        };
        QPainterPath path(QPointF(beamLeft, axisY));
        for (const kalvera::TMomentPoint &point : d.Curve)
            path.lineTo(at(point));
        path.lineTo(QPointF(endX, axisY));
        painter_.setBrush(QColor(0, 0, 0, 28));
        painter_.drawPath(path);
        painter_.setBrush(Qt::NoBrush);

        const double labelWidth = Mm(30);
        const double labelHeight = Pitch();
        const QPointF support = at(d.Curve[d.Curve.size() / 2]);
        const double supportLabelY = support.y() <= axisY ? support.y() - labelHeight : support.y();
        painter_.drawText(
            QRectF(support.x() - labelWidth / 2, supportLabelY, labelWidth, labelHeight),
            int(Qt::AlignCenter), QStringLiteral("M = ") + Text(sheet.SupportMomentLabel));
        const auto peakLabel = [&](const std::optional<kalvera::TMomentPoint> &peak,
                                   const std::string &label) {
            if (!peak)
                return;
            const QPointF point = at(*peak);
            const double labelY = point.y() >= axisY ? point.y() : point.y() - labelHeight;
            painter_.drawText(QRectF(point.x() - labelWidth / 2, labelY, labelWidth, labelHeight),
                              int(Qt::AlignCenter), Text(label));
        };
        peakLabel(d.PeakA, sheet.PeakALabel);
        peakLabel(d.PeakB, sheet.PeakBLabel);
    } else {
        painter_.drawText(QRectF(beamLeft, axisY + Mm(1), endX - beamLeft, Pitch()),
                          int(Qt::AlignCenter),
                          QStringLiteral("Пролеты не образуют балку: эпюра не строится."));
    }
    y_ = top + Mm(kDiagramHeightMm);
}

} // namespace

void PaintSheet(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    TSheetLayout layout(painter, device);
    layout.Header(sheet);
    for (const TSheetSection &section : sheet.Sections)
        layout.Section(section);
    layout.Diagram(sheet);
    layout.Report(sheet);
}
