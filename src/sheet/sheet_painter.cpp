#include "sheet/sheet_painter.h"

#include "report/sheet_pages.h"
#include "report/sheet_style.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

using namespace kalvera;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor Colour(std::uint32_t rgb) {
    return QColor(QRgb(rgb));
}

QFont SheetFont(double points, bool bold = false) {
    QStringList families;
    for (std::string_view family : kSheetFontFamilies)
        families << Text(family);
    QFont font(families.front());
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    // Outlines as designed: a page has no pixel grid to hint them to, and
    // unhinted advances are the face's own, which the model and the browser
    // measure with too.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text widths in one face, each text measured once for both passes of a
// sheet: shaping a text is most of the time a sheet takes.
class TWidths {
  public:
    void Use(const QFont &font, QPaintDevice &device) {
        metrics_.emplace(font, &device);
        key_ = font.key() + u'\x1f';
    }

    double operator()(const QString &text) {
        const QString key = key_ + text;
        if (const auto found = cache_.constFind(key); found != cache_.constEnd())
            return *found;
        const double width = metrics_->horizontalAdvance(text);
        cache_.insert(key, width);
        return width;
    }

  private:
    std::optional<QFontMetricsF> metrics_;
    QString key_;
    QHash<QString, double> cache_;
};

// `text` broken between words (or anywhere in a word wider than a line)
// into lines no wider than `width`, the lines after the first `indent`
// narrower. Lines are filled from the words' own widths and each line
// measured whole once, so that kerning across a blank cannot push it over.
QStringList WrappedLines(const QString &text, TWidths &widthOf, double width, double indent = 0) {
    if (widthOf(text) <= width) // most texts: measured once
        return {text};
    QStringList lines;
    QString line;
    double used = 0;
    const double space = widthOf(QStringLiteral(" "));
    const auto room = [&] { return lines.isEmpty() ? width : width - indent; };
    const auto close = [&] {
        lines << line;
        line.clear();
        used = 0;
    };
    for (const QString &word : text.split(u' ')) {
        const double wordWidth = widthOf(word);
        if (!line.isEmpty() && used + space + wordWidth <= room() &&
            widthOf(line + u' ' + word) <= room()) {
            line += u' ' + word;
            used += space + wordWidth;
            continue;
        }
        if (!line.isEmpty())
            close();
        line = word;
        used = wordWidth;
        // A word wider than a line, broken where it fills the line.
        while (widthOf(line) > room() && line.size() > 1) {
            qsizetype fits = line.size() - 1;
            while (fits > 1 && widthOf(line.left(fits)) > room())
                --fits;
            const QString rest = line.mid(fits);
            line = line.left(fits);
            close();
            line = rest;
            used = widthOf(rest);
        }
    }
    lines << line;
    return lines;
}

QString RowText(const TSheetRow &row) {
    QString text = Text(row.Label);
    if (row.Kind == TSheetRowKind::Formula) {
        text += QStringLiteral(" = ") + Text(row.Value);
        if (!row.Unit.empty())
            text += QStringLiteral(" ") + Text(row.Unit);
    }
    return text;
}

// Lays the sheet out on A4 pages from top to bottom in the device's units
// (one millimetre is mm_), drawing only when asked, so that a first pass can
// count the pages. A section marked NewPage opens a page; so does content
// that would run into the title block, which is never shrunk to fit.
class TSheetLayout {
  public:
    TSheetLayout(QPainter &painter, QPagedPaintDevice &device, bool draw,
                 std::vector<std::string> numbers, TWidths &widths)
        : painter_(painter), device_(device), draw_(draw), widths_(widths),
          numbers_(std::move(numbers)), mm_(device.logicalDpiX() / 25.4),
          left_(Mm(kSheetSideMarginMm)), width_(Mm(kSheetContentWidthMm)),
          y_(Mm(kSheetTopMarginMm)) {}

    int Pages() const { return page_; }

    void Sheet(const TSheet &sheet) {
        sheet_ = &sheet;
        titleBlockHeight_ = TitleBlockHeight();
        bottom_ =
            Mm(kSheetPageHeightMm - kSheetTopMarginMm - kSheetTitleBlockGapMm) - titleBlockHeight_;
        Header();
        for (std::size_t i = 0; i < sheet.Sections.size(); ++i) {
            if (i == sheet.SectionsBeforeDiagram)
                Diagram(); // with the statics, before any new page
            if (sheet.Sections[i].NewPage)
                NextPage();
            Section(sheet.Sections[i]);
        }
        if (sheet.SectionsBeforeDiagram >= sheet.Sections.size())
            Diagram();
        Report();
        TitleBlock();
    }

  private:
    double Mm(double millimetres) const { return millimetres * mm_; }

    void NextPage() {
        TitleBlock();
        if (draw_)
            device_.newPage();
        ++page_;
        y_ = Mm(kSheetTopMarginMm);
    }

    // Room for `height` on this page, else the next page.
    void Room(double height) {
        if (y_ + height > bottom_ && y_ > Mm(kSheetTopMarginMm))
            NextPage();
    }

    void Header() {
        Use(SheetFont(kSheetTitlePoints, true));
        Wrapped(Text(sheet_->Title), 0);
        Use(SheetFont(kSheetBodyPoints));
        Line(Text(sheet_->Program), left_, width_, Qt::AlignLeft);
        Line(Text(sheet_->Stamp), left_, width_, Qt::AlignRight);
        Advance();
        y_ += Mm(kSheetRuleGapMm);
        if (draw_) {
            painter_.setPen(QPen(Colour(kSheetTextColour), Mm(kSheetRuleStrokeMm)));
            painter_.drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        }
        y_ += Mm(kSheetRuleGapMm);
    }

    void Heading(const QString &title, double gap, const QColor &colour) {
        y_ += Mm(gap);
        Use(SheetFont(kSheetHeadingPoints, true));
        // The heading with the first line under it.
        Room(Pitch() + Mm(SheetLinePitchMm(kSheetBodyPoints)));
        Pen(colour);
        Wrapped(title, 0);
    }

    void Section(const TSheetSection &section) {
        const bool warning =
            !section.Rows.empty() && section.Rows.front().Kind == TSheetRowKind::Warning;
        const QColor colour = Colour(warning ? kSheetWarningColour : kSheetTextColour);
        Heading(Text(section.Title), kSheetSectionGapMm, colour);
        Use(SheetFont(kSheetBodyPoints));
        const double columnWidth = (width_ - Mm(kSheetColumnGapMm)) / 2;
        std::vector<const TSheetRow *> pair;
        const auto flushPair = [&] {
            double height = 0;
            for (const TSheetRow *row : pair)
                height = std::max(height, CellHeight(*row, columnWidth));
            Room(height);
            for (std::size_t k = 0; k < pair.size(); ++k)
                Cell(*pair[k], left_ + double(k) * (columnWidth + Mm(kSheetColumnGapMm)),
                     columnWidth);
            y_ += height;
            pair.clear();
        };
        for (const TSheetRow &row : section.Rows) {
            const bool paired =
                section.Columns == 2 &&
                (row.Kind == TSheetRowKind::Quantity ||
                 (row.Kind == TSheetRowKind::Formula && widths_(RowText(row)) <= columnWidth));
            if (paired) {
                pair.push_back(&row);
                if (pair.size() == 2)
                    flushPair();
                continue;
            }
            if (!pair.empty())
                flushPair();
            if (row.Kind == TSheetRowKind::Quantity) {
                const double width = width_ * 0.6;
                Room(CellHeight(row, width));
                y_ += Cell(row, left_, width);
            } else {
                const bool bold = row.Kind == TSheetRowKind::Warning;
                Use(SheetFont(kSheetBodyPoints, bold));
                Pen(bold ? Colour(kSheetWarningColour) : colour);
                Wrapped(RowText(row), Mm(kSheetIndentMm));
                Use(SheetFont(kSheetBodyPoints));
            }
        }
        if (!pair.empty())
            flushPair();
        Pen(Colour(kSheetTextColour));
    }

    // A quantity's label wraps in its share of the cell; its value and unit
    // stand on the first line. A formula fits its cell on one line.
    double CellHeight(const TSheetRow &row, double width) const {
        if (row.Kind != TSheetRowKind::Quantity)
            return Pitch();
        const double labelWidth = width * kSheetQuantityLabelShare - Mm(1);
        return double(WrappedLines(Text(row.Label), widths_, labelWidth).size()) * Pitch();
    }

    // Draws a row in the cell at x on this line; returns its height.
    double Cell(const TSheetRow &row, double x, double width) {
        if (row.Kind != TSheetRowKind::Quantity) {
            Line(RowText(row), x, width, Qt::AlignLeft);
            return Pitch();
        }
        const double labelWidth = width * kSheetQuantityLabelShare;
        const double valueWidth = width * kSheetQuantityValueShare;
        const QStringList lines = WrappedLines(Text(row.Label), widths_, labelWidth - Mm(1));
        const double top = y_;
        for (const QString &line : lines) {
            Line(line, x, labelWidth - Mm(1), Qt::AlignLeft);
            y_ += Pitch();
        }
        y_ = top;
        Line(Text(row.Value), x + labelWidth, valueWidth, Qt::AlignRight);
        Line(Text(row.Unit), x + labelWidth + valueWidth + Mm(kSheetQuantityUnitGapMm),
             width - labelWidth - valueWidth - Mm(kSheetQuantityUnitGapMm), Qt::AlignLeft);
        return double(lines.size()) * Pitch();
    }

    void Diagram();

    void Report() {
        Heading(Text(kSheetReportHeading), kSheetSectionGapMm, Colour(kSheetTextColour));
        for (const TReportLine &line : sheet_->Report) {
            Use(SheetFont(kSheetBodyPoints, line.Bold));
            Pen(QColor(QRgb(static_cast<std::uint32_t>(line.Color))));
            Wrapped(Text(line.Text), Mm(kSheetIndentMm));
        }
        Pen(Colour(kSheetTextColour));
    }

    double TitleBlockHeight();
    void TitleBlock();

    void Use(const QFont &font) {
        points_ = font.pointSizeF();
        if (draw_)
            painter_.setFont(font);
        widths_.Use(font, device_);
    }

    void Pen(const QColor &colour) {
        if (draw_)
            painter_.setPen(colour);
    }

    // The table's pitch, not the face's own, so that the page lays out alike.
    double Pitch() const { return Mm(SheetLinePitchMm(points_)); }
    void Advance() { y_ += Pitch(); }

    // One line of text in the box [x, x + width); never clipped.
    void Line(const QString &text, double x, double width, Qt::Alignment align) {
        if (draw_)
            painter_.drawText(QRectF(x, y_, width, Pitch()),
                              int(align | Qt::AlignVCenter | Qt::TextDontClip), text);
    }

    // The text over as many lines as it takes, each on the page it fits.
    void Wrapped(const QString &text, double indent) {
        const QStringList lines = WrappedLines(text, widths_, width_, indent);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Room(Pitch());
            const double x = i == 0 ? left_ : left_ + indent;
            Line(lines[i], x, left_ + width_ - x, Qt::AlignLeft);
            Advance();
        }
    }

    QPainter &painter_;
    QPagedPaintDevice &device_;
    bool draw_;
    TWidths &widths_;
    std::vector<std::string> numbers_;
    double mm_;
    double left_;
    double width_;
    double y_;
    double bottom_ = 0;
    double titleBlockHeight_ = 0;
    int page_ = 1;
    double points_ = kSheetBodyPoints;
    const TSheet *sheet_ = nullptr;
};

void TSheetLayout::Diagram() {
    const TDiagramLayout &d = sheet_->DiagramLayout;
    y_ += Mm(kSheetDiagramGapMm);
    Use(SheetFont(kSheetHeadingPoints, true));
    Room(Pitch() + Mm(d.Height));
    Pen(Colour(kSheetTextColour));
    Wrapped(Text(kSheetDiagramHeading), 0);
    const double top = y_;
    y_ = top + Mm(d.Height);
    if (!draw_)
        return;

    const auto at = [&](double x, double y) { return QPointF(left_ + Mm(x), top + Mm(y)); };
    const QPen thin(Colour(kSheetTextColour), Mm(kSheetThinStrokeMm));
    const QPen thick(Colour(kSheetTextColour), Mm(kSheetBeamStrokeMm));
    const double beamLeft = d.SupportX[0];
    const double beamRight = d.SupportX[2];

    // The uniform load over the whole beam.
    painter_.setPen(thin);
    painter_.drawLine(at(beamLeft, d.LoadY), at(beamRight, d.LoadY));
    const double tip = d.BeamY - kSheetArrowGapMm;
    for (int i = 0; i <= kSheetLoadArrows; ++i) {
        const double x = beamLeft + (beamRight - beamLeft) * i / kSheetLoadArrows;
        painter_.drawLine(at(x, d.LoadY), at(x, tip));
        painter_.drawLine(at(x - kSheetArrowHalfWidthMm, tip - kSheetArrowHeadMm), at(x, tip));
        painter_.drawLine(at(x + kSheetArrowHalfWidthMm, tip - kSheetArrowHeadMm), at(x, tip));
    }

    // The beam on its three supports, spans to scale.
    painter_.setPen(thick);
    painter_.drawLine(at(beamLeft, d.BeamY), at(beamRight, d.BeamY));
    painter_.setPen(thin);
    for (double x : d.SupportX) {
        const QPolygonF support{at(x, d.BeamY),
                                at(x - kSheetSupportHalfWidthMm, d.BeamY + kSheetSupportHeightMm),
                                at(x + kSheetSupportHalfWidthMm, d.BeamY + kSheetSupportHeightMm)};
        painter_.drawPolygon(support);
    }

    // The moment diagram on its own axis: hogging above, sagging below, as
    // drawn on the side of the tensioned fibre.
    painter_.drawLine(at(beamLeft, d.AxisY), at(beamRight, d.AxisY));
    if (!d.Curve.empty()) {
        QPainterPath path(at(beamLeft, d.AxisY));
        for (const TDiagramPoint &point : d.Curve)
            path.lineTo(at(point.X, point.Y));
        path.lineTo(at(beamRight, d.AxisY));
        painter_.setBrush(Colour(kSheetDiagramFill));
        painter_.drawPath(path);
        painter_.setBrush(Qt::NoBrush);
    }

    // Each label in its box at its own size: the layout made the box wide enough.
    Use(SheetFont(kSheetDiagramLabelPoints));
    painter_.setPen(Colour(kSheetTextColour));
    for (const TDiagramLabel &label : d.Labels) {
        const QRectF box(at(label.Box.X, label.Box.Y),
                         QSizeF(Mm(label.Box.Width), Mm(label.Box.Height)));
        painter_.drawText(box, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip),
                          Text(label.Text));
    }
    Use(SheetFont(kSheetBodyPoints));
}

// The title block's rows: each cell's text wrapped in its width, the row as
// high as its tallest cell.
struct TTitleCell {
    int Row;
    double X; // mm from the block's left edge
    double Width;
    QString Text;
};

std::vector<TTitleCell> TitleCells(const TSheet &sheet, const QString &number) {
    const TSheetParticulars &p = sheet.Particulars;
    constexpr double caption = kSheetTitleBlockCaptionMm;
    constexpr double right = kSheetContentWidthMm - kSheetTitleBlockRightMm;
    constexpr double signature = caption + kSheetPersonCellMm;
    return {
        {0, 0, caption, Text(kSheetObjectCaption)},
        {0, caption, kSheetObjectCellMm, Text(p.Object)},
        {1, 0, caption, Text(kSheetElementCaption)},
        {1, caption, kSheetElementCellMm, Text(p.Element)},
        {1, right, kSheetTitleBlockRightMm, Text(kSheetDateCaption) + Text(sheet.Date)},
        {2, 0, caption, Text(kSheetDesignerCaption)},
        {2, caption, kSheetPersonCellMm, Text(p.Designer)},
        {2, signature, kSheetTitleBlockSignatureMm, Text(kSheetSignatureCaption)},
        {2, right, kSheetTitleBlockRightMm, Text(sheet.Program)},
        {3, 0, caption, Text(kSheetCheckerCaption)},
        {3, caption, kSheetPersonCellMm, Text(p.Checker)},
        {3, signature, kSheetTitleBlockSignatureMm, Text(kSheetSignatureCaption)},
        {3, right, kSheetTitleBlockRightMm, number},
    };
}

double TSheetLayout::TitleBlockHeight() {
    Use(SheetFont(kSheetTitleBlockPoints));
    std::array<int, kSheetTitleBlockRows> lines{1, 1, 1, 1};
    for (const TTitleCell &cell : TitleCells(*sheet_, {}))
        lines[std::size_t(cell.Row)] = std::max(
            lines[std::size_t(cell.Row)],
            int(WrappedLines(cell.Text, widths_, Mm(cell.Width - 2 * kSheetTitleBlockPaddingMm))
                    .size()));
    double height = 0;
    for (int count : lines)
        height += count * Pitch() + Mm(2 * kSheetTitleBlockPaddingMm);
    return height;
}

void TSheetLayout::TitleBlock() {
    if (!draw_)
        return;
    const std::size_t page = std::size_t(page_ - 1);
    // The model's numbers, unless content that outgrew its pages made more.
    const QString number = page < numbers_.size() ? Text(numbers_[page]) : QString();
    const double top = Mm(kSheetPageHeightMm - kSheetTopMarginMm) - titleBlockHeight_;
    Use(SheetFont(kSheetTitleBlockPoints));
    const std::vector<TTitleCell> cells = TitleCells(*sheet_, number);
    std::array<QStringList, 13> wrapped;
    std::array<double, kSheetTitleBlockRows + 1> rowTop{};
    std::array<int, kSheetTitleBlockRows> lines{1, 1, 1, 1};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        wrapped[k] = WrappedLines(cells[k].Text, widths_,
                                  Mm(cells[k].Width - 2 * kSheetTitleBlockPaddingMm));
        lines[std::size_t(cells[k].Row)] =
            std::max(lines[std::size_t(cells[k].Row)], int(wrapped[k].size()));
    }
    rowTop[0] = top;
    for (std::size_t r = 0; r < lines.size(); ++r)
        rowTop[r + 1] = rowTop[r] + lines[r] * Pitch() + Mm(2 * kSheetTitleBlockPaddingMm);

    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(Colour(kSheetTextColour), Mm(kSheetTitleBlockLineMm)));
    for (std::size_t r = 1; r < lines.size(); ++r)
        painter_.drawLine(QPointF(left_, rowTop[r]), QPointF(left_ + width_, rowTop[r]));
    for (const TTitleCell &cell : cells)
        if (cell.X > 0)
            painter_.drawLine(QPointF(left_ + Mm(cell.X), rowTop[std::size_t(cell.Row)]),
                              QPointF(left_ + Mm(cell.X), rowTop[std::size_t(cell.Row) + 1]));
    painter_.setPen(QPen(Colour(kSheetTextColour), Mm(kSheetTitleBlockFrameMm)));
    painter_.drawRect(QRectF(left_, top, width_, rowTop.back() - top));

    painter_.setPen(Colour(kSheetTextColour));
    for (std::size_t k = 0; k < cells.size(); ++k) {
        double y = rowTop[std::size_t(cells[k].Row)] + Mm(kSheetTitleBlockPaddingMm);
        for (const QString &line : wrapped[k]) {
            painter_.drawText(QRectF(left_ + Mm(cells[k].X + kSheetTitleBlockPaddingMm), y,
                                     Mm(cells[k].Width - 2 * kSheetTitleBlockPaddingMm), Pitch()),
                              int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip), line);
            y += Pitch();
        }
    }
}

struct TPlacement {
    double Scale;
    QPointF Offset;
};

// How the A4 page goes onto the device's page: as large as fits whole,
// centred across, from the top.
TPlacement PlacementOf(QPagedPaintDevice &device) {
    const double mm = device.logicalDpiX() / 25.4;
    const double width = kSheetPageWidthMm * mm;
    const double height = kSheetPageHeightMm * mm;
    const double scale = std::min(device.width() / width, device.height() / height);
    return {scale, QPointF((device.width() - width * scale) / 2, 0)};
}

// The title block's numbers: the model's, or, where content outgrew the
// pages it was given, numbers for the pages it takes.
std::vector<std::string> PageNumbers(QPainter &painter, QPagedPaintDevice &device,
                                     const TSheet &sheet, TWidths &widths) {
    TSheetLayout measure(painter, device, false, {}, widths);
    measure.Sheet(sheet);
    if (std::size_t(measure.Pages()) == sheet.SheetNumbers.size())
        return sheet.SheetNumbers;
    std::vector<std::string> numbers;
    for (int page = 1; page <= measure.Pages(); ++page)
        numbers.push_back(SheetNumberText(page, measure.Pages()));
    return numbers;
}

} // namespace

double SheetScale(QPainter &, QPagedPaintDevice &device, const TSheet &) {
    return PlacementOf(device).Scale;
}

int SheetPages(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    TWidths widths;
    return int(PageNumbers(painter, device, sheet, widths).size());
}

void PaintSheet(QPainter &painter, QPagedPaintDevice &device, const TSheet &sheet) {
    const TPlacement placement = PlacementOf(device);
    TWidths widths;
    std::vector<std::string> numbers = PageNumbers(painter, device, sheet, widths);
    painter.save();
    painter.translate(placement.Offset);
    painter.scale(placement.Scale, placement.Scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Colour(kSheetTextColour));
    TSheetLayout layout(painter, device, true, std::move(numbers), widths);
    layout.Sheet(sheet);
    painter.restore();
}

bool SheetFontDrawsRussian() {
    // Without any font Qt draws with a stand-in engine that claims every
    // character and draws boxes (Qt 6.4), so the family the font resolves to
    // must be one the database knows to have Cyrillic letters.
    const QFont font = SheetFont(kSheetBodyPoints);
    const QString family = QFontInfo(font).family();
    return !family.isEmpty() && QFontDatabase::families(QFontDatabase::Cyrillic).contains(family) &&
           QRawFont::fromFont(font).supportsCharacter(QChar(u'ж'));
}
