#include "sheet/sheet_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using kalvera::TSheet;
using kalvera::TSheetRow;
using kalvera::TSheetRowKind;
using kalvera::TSheetSection;

constexpr double kPageWidthMm = 210; // A4 portrait, whatever the device's page
constexpr double kPageHeightMm = 297;
constexpr double kMarginMm = 15;    // left and right
constexpr double kTopMarginMm = 10; // top and bottom
constexpr double kBodyPoints = 7;
constexpr double kSectionPoints = 8;
constexpr double kTitlePoints = 11;
constexpr double kSmallestPoints = 5; // a title block text shrinks no further
constexpr double kLineSpacing = 1.0;  // line pitch over the font's height
constexpr double kColumnGapMm = 8;
constexpr double kIndentMm = 6; // continuation lines of a wrapped row
constexpr double kTitleBlockRowMm = 4.6;
constexpr int kTitleBlockRows = 4;
const QColor kWarningColour(0xB0, 0x00, 0x00);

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

// Lays out the A4 page from top to bottom in the device's units (one
// millimetre is mm_), drawing only when asked, so that a first pass can
// measure the height the sheet needs.
class TSheetLayout {
  public:
    TSheetLayout(QPainter &painter, QPaintDevice &device, bool draw)
        : painter_(painter), device_(device), draw_(draw), mm_(device.logicalDpiX() / 25.4),
          left_(kMarginMm * mm_), width_((kPageWidthMm - 2 * kMarginMm) * mm_),
          y_(kTopMarginMm * mm_) {}

    double Mm(double millimetres) const { return millimetres * mm_; }
    double Bottom() const { return y_; }

    void Sheet(const TSheet &sheet) {
        Header(sheet);
        for (std::size_t i = 0; i < sheet.Sections.size(); ++i) {
            if (i == sheet.SectionsBeforeDiagram)
                Diagram(sheet);
            Section(sheet.Sections[i]);
        }
        if (sheet.SectionsBeforeDiagram >= sheet.Sections.size())
            Diagram(sheet);
        Report(sheet);
        TitleBlock(sheet);
    }

  private:
    void Header(const TSheet &sheet) {
        Use(SheetFont(kTitlePoints, true));
        Wrapped(Text(sheet.Title), 0);
        Use(SheetFont(kBodyPoints));
        Line(Text(sheet.Program), left_, width_, Qt::AlignLeft);
        Line(Text(sheet.Stamp), left_, width_, Qt::AlignRight);
        Advance();
        Rule();
    }

    void Section(const TSheetSection &section) {
        y_ += Mm(0.8);
        const bool warning =
            !section.Rows.empty() && section.Rows.front().Kind == TSheetRowKind::Warning;
        Pen(warning ? kWarningColour : QColor(Qt::black));
        Use(SheetFont(kSectionPoints, true));
        Line(Text(section.Title), left_, width_, Qt::AlignLeft);
        Advance();
        Use(SheetFont(kBodyPoints));
        const double columnWidth = (width_ - Mm(kColumnGapMm)) / 2;
        int column = 0;
        for (const TSheetRow &row : section.Rows) {
            if (section.Columns == 2 && row.Kind == TSheetRowKind::Formula &&
                metrics_->horizontalAdvance(RowText(row)) <= columnWidth) {
                Line(RowText(row), left_ + column * (columnWidth + Mm(kColumnGapMm)), columnWidth,
                     Qt::AlignLeft);
                if (++column == 2) {
                    column = 0;
                    Advance();
                }
                continue;
            }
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
            if (row.Kind == TSheetRowKind::Quantity) {
                QuantityRow(row, left_, width_ * 0.6);
                Advance();
            } else {
                Use(SheetFont(kBodyPoints, row.Kind == TSheetRowKind::Warning));
                Wrapped(RowText(row), Mm(kIndentMm));
                Use(SheetFont(kBodyPoints));
            }
        }
        if (column != 0)
            Advance();
        Pen(Qt::black);
    }

    void Diagram(const TSheet &sheet);

    void Report(const TSheet &sheet) {
        y_ += Mm(0.8);
        Use(SheetFont(kSectionPoints, true));
        Line(QStringLiteral("Результат расчета"), left_, width_, Qt::AlignLeft);
        Advance();
        for (const kalvera::TReportLine &line : sheet.Report) {
            Pen(QColor(QRgb(static_cast<std::uint32_t>(line.Color))));
            Use(SheetFont(kBodyPoints, line.Bold));
            Wrapped(Text(line.Text), Mm(kIndentMm));
        }
        Pen(Qt::black);
    }

    void TitleBlock(const TSheet &sheet);

    void Use(const QFont &font) {
        font_ = font;
        if (draw_)
            painter_.setFont(font);
        metrics_.emplace(font, &device_);
    }

    void Pen(const QColor &colour) {
        if (draw_)
            painter_.setPen(colour);
    }

    double Pitch() const { return metrics_->height() * kLineSpacing; }
    void Advance() { y_ += Pitch(); }

    // One line of text in the box [x, x + width); the caller keeps it short.
    void Line(const QString &text, double x, double width, Qt::Alignment align) {
        if (draw_)
            painter_.drawText(QRectF(x, y_, width, Pitch()), int(align | Qt::AlignVCenter), text);
    }

    // The text over as many lines as it takes, broken between words (or
    // anywhere in a word wider than a line); lines after the first indented.
    void Wrapped(const QString &text, double indent) {
        // Most rows fit one line: measured once, not word by word.
        if (metrics_->horizontalAdvance(text) <= width_) {
            Line(text, left_, width_, Qt::AlignLeft);
            Advance();
            return;
        }
        const QStringList words = text.split(u' ');
        QString line;
        double x = left_;
        const auto flush = [&] {
            Line(line, x, left_ + width_ - x, Qt::AlignLeft);
            Advance();
            line.clear();
            x = left_ + indent;
        };
        for (const QString &word : words) {
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (metrics_->horizontalAdvance(joined) <= left_ + width_ - x || line.isEmpty()) {
                line = joined;
            } else {
                flush();
                line = word;
            }
            while (metrics_->horizontalAdvance(line) > left_ + width_ - x && line.size() > 1) {
                qsizetype fits = line.size() - 1;
                while (fits > 1 &&
                       metrics_->horizontalAdvance(line.left(fits)) > left_ + width_ - x)
                    --fits;
                const QString rest = line.mid(fits);
                line = line.left(fits);
                flush();
                line = rest;
            }
        }
        if (!line.isEmpty() || words.isEmpty())
            flush();
    }

    static QString RowText(const TSheetRow &row) {
        QString text = Text(row.Label);
        if (row.Kind == TSheetRowKind::Formula) {
            text += QStringLiteral(" = ") + Text(row.Value);
            if (!row.Unit.empty())
                text += QStringLiteral(" ") + Text(row.Unit);
        }
        return text;
    }

    void QuantityRow(const TSheetRow &row, double x, double width) {
        const double labelWidth = width * 0.66;
        const double valueWidth = width * 0.2;
        Line(metrics_->elidedText(Text(row.Label), Qt::ElideRight, labelWidth - Mm(1)), x,
             labelWidth - Mm(1), Qt::AlignLeft);
        Line(Text(row.Value), x + labelWidth, valueWidth, Qt::AlignRight);
        Line(Text(row.Unit), x + labelWidth + valueWidth + Mm(1.5),
             width - labelWidth - valueWidth - Mm(1.5), Qt::AlignLeft);
    }

    void Rule() {
        y_ += Mm(1);
        if (draw_)
            painter_.drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        y_ += Mm(1);
    }

    // `text` in `box`, its font made smaller until it fits the box's width.
    void Fitted(const QString &text, const QRectF &box, double points, Qt::Alignment align) {
        QFont font = SheetFont(points);
        while (points > kSmallestPoints &&
               QFontMetricsF(font, &device_).horizontalAdvance(text) > box.width()) {
            points -= 0.25;
            font.setPointSizeF(points);
        }
        painter_.setFont(font);
        painter_.drawText(
            box, int(align | Qt::AlignVCenter),
            QFontMetricsF(font, &device_).elidedText(text, Qt::ElideRight, box.width()));
    }

    QPainter &painter_;
    QPaintDevice &device_;
    bool draw_;
    double mm_;
    double left_;
    double width_;
    double y_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
};

void TSheetLayout::Diagram(const TSheet &sheet) {
    const kalvera::TDiagramLayout &d = sheet.DiagramLayout;
    y_ += Mm(1.2);
    Use(SheetFont(kSectionPoints, true));
    Line(QStringLiteral("Расчетная схема, реакции опор и эпюра моментов, кг·м"), left_, width_,
         Qt::AlignLeft);
    Advance();
    const double top = y_;
    y_ = top + Mm(d.Height);
    if (!draw_)
        return;

    const auto at = [&](double x, double y) { return QPointF(left_ + Mm(x), top + Mm(y)); };
    const QPen thin(Qt::black, Mm(0.2));
    const QPen thick(Qt::black, Mm(0.6));
    const double beamLeft = d.SupportX[0];
    const double beamRight = d.SupportX[2];

    // The uniform load over the whole beam.
    painter_.setPen(thin);
    painter_.drawLine(at(beamLeft, d.LoadY), at(beamRight, d.LoadY));
    constexpr int kArrows = 24;
    for (int i = 0; i <= kArrows; ++i) {
        const double x = beamLeft + (beamRight - beamLeft) * i / kArrows;
        painter_.drawLine(at(x, d.LoadY), at(x, d.BeamY - 0.8));
        painter_.drawLine(at(x - 0.6, d.BeamY - 2), at(x, d.BeamY - 0.8));
        painter_.drawLine(at(x + 0.6, d.BeamY - 2), at(x, d.BeamY - 0.8));
    }

    // The beam on its three supports, spans to scale.
    painter_.setPen(thick);
    painter_.drawLine(at(beamLeft, d.BeamY), at(beamRight, d.BeamY));
    painter_.setPen(thin);
    for (double x : d.SupportX) {
        const QPolygonF support{at(x, d.BeamY), at(x - 1.6, d.BeamY + 2.8),
                                at(x + 1.6, d.BeamY + 2.8)};
        painter_.drawPolygon(support);
    }

    // The moment diagram on its own axis: hogging above, sagging below, as
    // drawn on the side of the tensioned fibre.
    painter_.drawLine(at(beamLeft, d.AxisY), at(beamRight, d.AxisY));
    if (!d.Curve.empty()) {
        QPainterPath path(at(beamLeft, d.AxisY));
        for (const kalvera::TDiagramPoint &point : d.Curve)
            path.lineTo(at(point.X, point.Y));
        path.lineTo(at(beamRight, d.AxisY));
        painter_.setBrush(QColor(0xE4, 0xE4, 0xE4)); // opaque: PDF/A-1 allows no transparency
        painter_.drawPath(path);
        painter_.setBrush(Qt::NoBrush);
    }

    painter_.setPen(Qt::black);
    for (const kalvera::TDiagramLabel &label : d.Labels) {
        const QRectF box(at(label.Box.X, label.Box.Y),
                         QSizeF(Mm(label.Box.Width), Mm(label.Box.Height)));
        Fitted(Text(label.Text), box, kalvera::kDiagramLabelPoints, Qt::AlignHCenter);
    }
    Use(SheetFont(kBodyPoints));
}

void TSheetLayout::TitleBlock(const TSheet &sheet) {
    const double rowHeight = Mm(kTitleBlockRowMm);
    const double height = kTitleBlockRows * rowHeight;
    // At the foot of the page, or under the content should that reach further.
    const double top = std::max(y_ + Mm(2), Mm(kPageHeightMm - kTopMarginMm) - height);
    y_ = top + height;
    if (!draw_)
        return;

    const double captionWidth = Mm(28);
    const double signatureWidth = Mm(34);
    const double rightWidth = Mm(42);
    const double valueWidth = width_ - captionWidth - signatureWidth - rightWidth;
    const double valueX = left_ + captionWidth;
    const double signatureX = valueX + valueWidth;
    const double rightX = signatureX + signatureWidth;
    const auto row = [&](int i) { return top + i * rowHeight; };
    const auto cell = [&](double x, int i, double w) {
        return QRectF(x + Mm(1), row(i), w - Mm(2), rowHeight);
    };

    painter_.setPen(QPen(Qt::black, Mm(0.35)));
    painter_.drawRect(QRectF(left_, top, width_, height));
    painter_.setPen(QPen(Qt::black, Mm(0.2)));
    for (int i = 1; i < kTitleBlockRows; ++i)
        painter_.drawLine(QPointF(left_, row(i)), QPointF(left_ + width_, row(i)));
    painter_.drawLine(QPointF(valueX, top), QPointF(valueX, top + height));
    painter_.drawLine(QPointF(rightX, top), QPointF(rightX, top + height));
    painter_.drawLine(QPointF(signatureX, row(2)), QPointF(signatureX, top + height));

    const kalvera::TSheetParticulars &p = sheet.Particulars;
    const QString captions[kTitleBlockRows] = {
        QStringLiteral("Объект"), QStringLiteral("Марка элемента"), QStringLiteral("Разработал"),
        QStringLiteral("Проверил")};
    const std::string *values[kTitleBlockRows] = {&p.Object, &p.Element, &p.Designer, &p.Checker};
    for (int i = 0; i < kTitleBlockRows; ++i) {
        Fitted(captions[i], cell(left_, i, captionWidth), kBodyPoints, Qt::AlignLeft);
        const double width = i < 2 ? valueWidth + signatureWidth : valueWidth;
        Fitted(Text(*values[i]), cell(valueX, i, width), kBodyPoints, Qt::AlignLeft);
    }
    Fitted(QStringLiteral("Подпись"), cell(signatureX, 2, signatureWidth), kSmallestPoints + 1,
           Qt::AlignLeft | Qt::AlignTop);
    Fitted(QStringLiteral("Подпись"), cell(signatureX, 3, signatureWidth), kSmallestPoints + 1,
           Qt::AlignLeft | Qt::AlignTop);
    Fitted(Text(sheet.Program), cell(rightX, 0, rightWidth), kBodyPoints, Qt::AlignLeft);
    Fitted(QStringLiteral("Дата: ") + Text(sheet.Date), cell(rightX, 1, rightWidth), kBodyPoints,
           Qt::AlignLeft);
    Fitted(Text(sheet.SheetNumbers.empty() ? std::string() : sheet.SheetNumbers.front()),
           cell(rightX, 2, rightWidth), kBodyPoints, Qt::AlignLeft);
}

struct TPlacement {
    double Scale;
    QPointF Offset;
};

// How the A4 layout goes onto the device's page: as large as fits whole,
// centred across, from the top.
TPlacement PlacementOf(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    TSheetLayout measure(painter, device, false);
    measure.Sheet(sheet);
    const double mm = device.logicalDpiX() / 25.4;
    const double width = kPageWidthMm * mm;
    const double height = std::max(kPageHeightMm * mm, measure.Bottom() + kTopMarginMm * mm);
    const double scale = std::min(device.width() / width, device.height() / height);
    return {scale, QPointF((device.width() - width * scale) / 2, 0)};
}

} // namespace

double SheetScale(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    return PlacementOf(painter, device, sheet).Scale;
}

void PaintSheet(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    const TPlacement placement = PlacementOf(painter, device, sheet);
    painter.save();
    painter.translate(placement.Offset);
    painter.scale(placement.Scale, placement.Scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    TSheetLayout layout(painter, device, true);
    layout.Sheet(sheet);
    painter.restore();
}

bool SheetFontDrawsRussian() {
    // Without any font Qt draws with a stand-in engine that claims every
    // character and draws boxes (Qt 6.4), so the family the font resolves to
    // must be one the database knows to have Cyrillic letters.
    const QFont font = SheetFont(kBodyPoints);
    const QString family = QFontInfo(font).family();
    return !family.isEmpty() && QFontDatabase::families(QFontDatabase::Cyrillic).contains(family) &&
           QRawFont::fromFont(font).supportsCharacter(QChar(u'ж'));
}
