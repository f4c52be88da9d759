#include "sheet/sheet_text.h"

#include "report/sheet_style.h"

using namespace kalvera;

QString SheetText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor SheetColour(std::uint32_t rgb) {
    return QColor(QRgb(rgb));
}

QFont SheetFont(double points, bool bold) {
    QStringList families;
    for (std::string_view family : kSheetFontFamilies)
        families << SheetText(family);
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

void TWidths::Use(const QFont &font, QPaintDevice &device) {
    metrics_.emplace(font, &device);
    key_ = font.key() + u'\x1f';
}

double TWidths::operator()(const QString &text) {
    const QString key = key_ + text;
    if (const auto found = cache_.constFind(key); found != cache_.constEnd())
        return *found;
    const double width = metrics_->horizontalAdvance(text);
    cache_.insert(key, width);
    return width;
}

// Lines are filled from the words' own widths and each line
// measured whole once, so that kerning across a blank cannot push it over.
QStringList WrappedLines(const QString &text, TWidths &widthOf, double width, double indent) {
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
