#include "sheet/sheet_painter.h"

#include "report/sheet_pages.h"
#include "report/sheet_style.h"
#include "sheet/diagram_painter.h"
#include "sheet/sheet_text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

using namespace kalvera;

QString RowText(const TSheetRow &row) {
    QString text = SheetText(row.Label);
    if (row.Kind == TSheetRowKind::Formula) {
        text += QStringLiteral(" = ") + SheetText(row.Value);
        if (!row.Unit.empty())
            text += QStringLiteral(" ") + SheetText(row.Unit);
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
        Wrapped(SheetText(sheet_->Title), 0);
        Use(SheetFont(kSheetBodyPoints));
        Line(SheetText(sheet_->Program), left_, width_, Qt::AlignLeft);
        Line(SheetText(sheet_->Stamp), left_, width_, Qt::AlignRight);
        Advance();
        y_ += Mm(kSheetRuleGapMm);
        if (draw_) {
            painter_.setPen(QPen(SheetColour(kSheetTextColour), Mm(kSheetRuleStrokeMm)));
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
        const QColor colour = SheetColour(warning ? kSheetWarningColour : kSheetTextColour);
        Heading(SheetText(section.Title), kSheetSectionGapMm, colour);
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
                Pen(bold ? SheetColour(kSheetWarningColour) : colour);
                Wrapped(RowText(row), Mm(kSheetIndentMm));
                Use(SheetFont(kSheetBodyPoints));
            }
        }
        if (!pair.empty())
            flushPair();
        Pen(SheetColour(kSheetTextColour));
    }

    // A quantity's label wraps in its share of the cell; its value and unit
    // stand on the first line. A formula fits its cell on one line.
    double CellHeight(const TSheetRow &row, double width) const {
        if (row.Kind != TSheetRowKind::Quantity)
            return Pitch();
        const double labelWidth = width * kSheetQuantityLabelShare - Mm(1);
        return double(WrappedLines(SheetText(row.Label), widths_, labelWidth).size()) * Pitch();
    }

    // Draws a row in the cell at x on this line; returns its height.
    double Cell(const TSheetRow &row, double x, double width) {
        if (row.Kind != TSheetRowKind::Quantity) {
            Line(RowText(row), x, width, Qt::AlignLeft);
            return Pitch();
        }
        const double labelWidth = width * kSheetQuantityLabelShare;
        const double valueWidth = width * kSheetQuantityValueShare;
        const QStringList lines = WrappedLines(SheetText(row.Label), widths_, labelWidth - Mm(1));
        const double top = y_;
        for (const QString &line : lines) {
            Line(line, x, labelWidth - Mm(1), Qt::AlignLeft);
            y_ += Pitch();
        }
        y_ = top;
        Line(SheetText(row.Value), x + labelWidth, valueWidth, Qt::AlignRight);
        Line(SheetText(row.Unit), x + labelWidth + valueWidth + Mm(kSheetQuantityUnitGapMm),
             width - labelWidth - valueWidth - Mm(kSheetQuantityUnitGapMm), Qt::AlignLeft);
        return double(lines.size()) * Pitch();
    }

    void Diagram();

    void Report() {
        if (sheet_->Report.empty()) // a sheet of no calculation, such as a booklet's list
            return;
        Heading(SheetText(kSheetReportHeading), kSheetSectionGapMm, SheetColour(kSheetTextColour));
        for (const TReportLine &line : sheet_->Report) {
            Use(SheetFont(kSheetBodyPoints, line.Bold));
            Pen(QColor(QRgb(static_cast<std::uint32_t>(line.Color))));
            Wrapped(SheetText(line.Text), Mm(kSheetIndentMm));
        }
        Pen(SheetColour(kSheetTextColour));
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
    if (d.Width <= 0) // a sheet of no beam, such as a booklet's list
        return;
    y_ += Mm(kSheetDiagramGapMm);
    Use(SheetFont(kSheetHeadingPoints, true));
    Room(Pitch() + Mm(d.Height));
    Pen(SheetColour(kSheetTextColour));
    Wrapped(SheetText(kSheetDiagramHeading), 0);
    const double top = y_;
    y_ = top + Mm(d.Height);
    if (draw_)
        PaintDiagram(painter_, d, QPointF(left_, top), mm_);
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
        {0, 0, caption, SheetText(kSheetObjectCaption)},
        {0, caption, kSheetObjectCellMm, SheetText(p.Object)},
        {1, 0, caption, SheetText(kSheetElementCaption)},
        {1, caption, kSheetElementCellMm, SheetText(p.Element)},
        {1, right, kSheetTitleBlockRightMm, SheetText(kSheetDateCaption) + SheetText(sheet.Date)},
        {2, 0, caption, SheetText(kSheetDesignerCaption)},
        {2, caption, kSheetPersonCellMm, SheetText(p.Designer)},
        {2, signature, kSheetTitleBlockSignatureMm, SheetText(kSheetSignatureCaption)},
        {2, right, kSheetTitleBlockRightMm, SheetText(sheet.Program)},
        {3, 0, caption, SheetText(kSheetCheckerCaption)},
        {3, caption, kSheetPersonCellMm, SheetText(p.Checker)},
        {3, signature, kSheetTitleBlockSignatureMm, SheetText(kSheetSignatureCaption)},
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
    const QString number = page < numbers_.size() ? SheetText(numbers_[page]) : QString();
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
    painter_.setPen(QPen(SheetColour(kSheetTextColour), Mm(kSheetTitleBlockLineMm)));
    for (std::size_t r = 1; r < lines.size(); ++r)
        painter_.drawLine(QPointF(left_, rowTop[r]), QPointF(left_ + width_, rowTop[r]));
    for (const TTitleCell &cell : cells)
        if (cell.X > 0)
            painter_.drawLine(QPointF(left_ + Mm(cell.X), rowTop[std::size_t(cell.Row)]),
                              QPointF(left_ + Mm(cell.X), rowTop[std::size_t(cell.Row) + 1]));
    painter_.setPen(QPen(SheetColour(kSheetTextColour), Mm(kSheetTitleBlockFrameMm)));
    painter_.drawRect(QRectF(left_, top, width_, rowTop.back() - top));

    painter_.setPen(SheetColour(kSheetTextColour));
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
    painter.setPen(SheetColour(kSheetTextColour));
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
