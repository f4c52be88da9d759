#include "report/sheet_pages.h"

#include "report/sheet_style.h"
#include "report/utf8_sequence.h"

#include <algorithm>
#include <vector>

namespace kalvera {

namespace {

// Over the face's own widths, so that an estimate is never short.
constexpr double kGenerosity = 1.06;
constexpr double kBoldWidening = 1.08;
// Kept free at the foot of each page's content: two lines for what the
// estimate cannot see (a renderer's rounding of line pitches).
constexpr double kReserveMm = 2 * SheetLinePitchMm(kSheetBodyPoints);

// Liberation Sans (Arial's widths), em.
constexpr double kLatinLower[26] = {0.556, 0.556, 0.5,   0.556, 0.556, 0.278, 0.556, 0.556, 0.222,
                                    0.222, 0.5,   0.222, 0.833, 0.556, 0.556, 0.556, 0.556, 0.333,
                                    0.5,   0.278, 0.556, 0.5,   0.722, 0.5,   0.5,   0.5};
constexpr double kLatinUpper[26] = {0.667, 0.667, 0.722, 0.722, 0.667, 0.611, 0.778, 0.722, 0.278,
                                    0.5,   0.667, 0.556, 0.833, 0.722, 0.778, 0.667, 0.778, 0.722,
                                    0.667, 0.611, 0.722, 0.667, 0.944, 0.667, 0.667, 0.611};

double EmWidth(char32_t c) {
    if (c >= '0' && c <= '9')
        return 0.556;
    if (c >= 'a' && c <= 'z')
        return kLatinLower[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return kLatinUpper[c - 'A'];
    switch (c) {
    case ' ':
    case ',':
    case '.':
    case ':':
    case ';':
    case '/':
    case '!':
        return 0.278;
    case '(':
    case ')':
    case '-':
    case 0x00B7: // ·
    case 0x00B2: // ²
    case 0x00B3: // ³
    case 0x2074: // ⁴
    case 0x2080: // ₀
        return 0.333;
    case '=':
    case '+':
    case '<':
    case '>':
    case 0x2212: // −
    case 0x00D7: // ×
    case 0x2264: // ≤
    case 0x2265: // ≥
        return 0.584;
    case '%':
        return 0.889;
    case 0x2014: // —
    case 0x2026: // …
    case 0x22A5: // ⊥, from the fallback face
        return 1.0;
    default:
        break;
    }
    if (c >= 0x0430 && c <= 0x044F) { // а…я
        constexpr std::u32string_view wide = U"жмфшщыю";
        return wide.find(c) != std::u32string_view::npos ? 0.823 : 0.583;
    }
    if (c >= 0x0410 && c <= 0x042F) { // А…Я
        constexpr std::u32string_view wide = U"ЖМФШЩЫЮ";
        return wide.find(c) != std::u32string_view::npos ? 0.95 : 0.722;
    }
    return 0.85; // Greek, symbols, a face's fallback: wide
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return words;
        start = end + 1;
    }
}

std::string RowText(const TSheetRow &row) {
    if (row.Kind != TSheetRowKind::Formula)
        return row.Label;
    std::string text = row.Label + " = " + row.Value;
    if (!row.Unit.empty())
        text += " " + row.Unit;
    return text;
}

double Pitch(double points) {
    return SheetLinePitchMm(points);
}

// A quantity's height in a column `width` mm wide: its label wraps in its
// share of the column.
double QuantityHeight(const TSheetRow &row, double width) {
    const double label = width * kSheetQuantityLabelShare - 1;
    return EstimatedLines(row.Label, kSheetBodyPoints, label) * Pitch(kSheetBodyPoints);
}

// As the renderers set a section: two columns where asked, a formula in a
// column only when it fits there on one line.
double SectionHeight(const TSheetSection &section) {
    const double body = Pitch(kSheetBodyPoints);
    const double column = (kSheetContentWidthMm - kSheetColumnGapMm) / 2;
    double height = kSheetSectionGapMm + EstimatedLines(section.Title, kSheetHeadingPoints,
                                                        kSheetContentWidthMm, 0, true) *
                                             Pitch(kSheetHeadingPoints);
    double pair = 0; // the taller of the open line's two cells
    int filled = 0;
    const auto closeLine = [&] {
        height += pair;
        pair = 0;
        filled = 0;
    };
    for (const TSheetRow &row : section.Rows) {
        const bool paired = section.Columns == 2 &&
                            (row.Kind == TSheetRowKind::Quantity ||
                             (row.Kind == TSheetRowKind::Formula &&
                              EstimatedTextWidthMm(RowText(row), kSheetBodyPoints) <= column));
        if (paired) {
            pair = std::max(pair, row.Kind == TSheetRowKind::Quantity ? QuantityHeight(row, column)
                                                                      : body);
            if (++filled == 2)
                closeLine();
            continue;
        }
        if (filled != 0)
            closeLine();
        if (row.Kind == TSheetRowKind::Quantity)
            height += QuantityHeight(row, kSheetContentWidthMm * 0.6);
        else
            height += EstimatedLines(RowText(row), kSheetBodyPoints, kSheetContentWidthMm,
                                     kSheetIndentMm, row.Kind == TSheetRowKind::Warning) *
                      body;
    }
    if (filled != 0)
        closeLine();
    return height;
}

double HeaderHeight(const TSheet &sheet) {
    return EstimatedLines(sheet.Title, kSheetTitlePoints, kSheetContentWidthMm, 0, true) *
               Pitch(kSheetTitlePoints) +
           Pitch(kSheetBodyPoints) + 2 * kSheetRuleGapMm;
}

double DiagramHeight(const TSheet &sheet) {
    if (sheet.DiagramLayout.Width <= 0)
        return 0;
    return kSheetDiagramGapMm + Pitch(kSheetHeadingPoints) + sheet.DiagramLayout.Height;
}

double ReportHeight(const TSheet &sheet) {
    if (sheet.Report.empty())
        return 0;
    double height = kSheetSectionGapMm + Pitch(kSheetHeadingPoints);
    for (const TReportLine &line : sheet.Report)
        height += EstimatedLines(line.Text, kSheetBodyPoints, kSheetContentWidthMm, kSheetIndentMm,
                                 line.Bold) *
                  Pitch(kSheetBodyPoints);
    return height;
}

} // namespace

double EstimatedTextWidthMm(std::string_view text, double points, bool bold) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        ems += EmWidth(c);
        i += length;
    }
    return ems * points * kMillimetresPerPoint * kGenerosity * (bold ? kBoldWidening : 1.0);
}

int EstimatedLines(std::string_view text, double points, double width, double indent, bool bold) {
    const double space = EstimatedTextWidthMm(" ", points, bold);
    int lines = 1;
    double room = width;
    double used = -1; // nothing on the line yet
    for (std::string_view word : Words(text)) {
        double wordWidth = EstimatedTextWidthMm(word, points, bold);
        if (used >= 0 && used + space + wordWidth <= room) {
            used += space + wordWidth;
            continue;
        }
        if (used >= 0) {
            ++lines;
            room = width - indent;
        }
        // A word wider than a line is broken anywhere, as the renderers do.
        while (wordWidth > room) {
            wordWidth -= room;
            ++lines;
            room = width - indent;
        }
        used = wordWidth;
    }
    return lines;
}

double EstimatedTitleBlockHeightMm(const TSheetParticulars &p) {
    const double pad = 2 * kSheetTitleBlockPaddingMm;
    const auto lines = [&](const std::string &text, double cell) {
        return EstimatedLines(text, kSheetTitleBlockPoints, cell - pad);
    };
    const int rows[kSheetTitleBlockRows] = {
        lines(p.Object, kSheetObjectCellMm), lines(p.Element, kSheetElementCellMm),
        lines(p.Designer, kSheetPersonCellMm), lines(p.Checker, kSheetPersonCellMm)};
    double height = 0;
    for (int count : rows)
        height += count * Pitch(kSheetTitleBlockPoints) + pad;
    return height;
}

void BreakIntoPages(TSheet &sheet) {
    const double room = kSheetPageHeightMm - 2 * kSheetTopMarginMm - kSheetTitleBlockGapMm -
                        EstimatedTitleBlockHeightMm(sheet.Particulars) - kReserveMm;
    // The blocks in order: each section, the diagram with the section before
    // it, the report with the last.
    const std::size_t count = sheet.Sections.size();
    if (count == 0)
        return;
    std::vector<double> heights(count);
    for (std::size_t i = 0; i < count; ++i)
        heights[i] = SectionHeight(sheet.Sections[i]);
    const std::size_t statics = std::min(sheet.SectionsBeforeDiagram, count);
    heights[statics == 0 ? 0 : statics - 1] += DiagramHeight(sheet);
    heights[count - 1] += ReportHeight(sheet);

    for (TSheetSection &section : sheet.Sections)
        section.NewPage = false;
    double total = HeaderHeight(sheet);
    for (double height : heights)
        total += height;
    if (total > room) {
        // What follows the statics and their diagram opens the second page
        // when they fit the first; then, and otherwise from the start, a
        // section that no longer fits opens a page.
        double before = HeaderHeight(sheet);
        for (std::size_t i = 0; i < sheet.SectionsBeforeDiagram && i < count; ++i)
            before += heights[i];
        std::size_t from = 0;
        double used = HeaderHeight(sheet);
        const bool diagram = sheet.DiagramLayout.Width > 0;
        if (diagram && before <= room && sheet.SectionsBeforeDiagram < count) {
            sheet.Sections[sheet.SectionsBeforeDiagram].NewPage = true;
            from = sheet.SectionsBeforeDiagram;
            used = 0;
        }
        for (std::size_t i = from; i < count; ++i) {
            if (used > 0 && used + heights[i] > room && !sheet.Sections[i].NewPage) {
                sheet.Sections[i].NewPage = true;
                used = 0;
            }
            if (sheet.Sections[i].NewPage)
                used = 0;
            used += heights[i];
        }
    }
}

} // namespace kalvera
