// The calculation sheet's type: its face at the sizes of report/sheet_style.h,
// texts measured once per sheet and wrapped between words, for the painter.
//
//   TWidths widths;
//   widths.Use(SheetFont(8), device);
//   WrappedLines("Срез (скалывание) над средней опорой; ...", widths, width, indent)
//       -> {"Срез (скалывание) над средней", "опорой; ..."}
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

QString SheetText(std::string_view text); // UTF-8 in
QColor SheetColour(std::uint32_t rgb);    // 0xRRGGBB
QFont SheetFont(double points, bool bold = false);

// Text widths in one face, each text measured once for both passes of a
// sheet: shaping a text is most of the time a sheet takes.
class TWidths {
  public:
    void Use(const QFont &font, QPaintDevice &device);
    double operator()(const QString &text);

  private:
    std::optional<QFontMetricsF> metrics_;
    QString key_;
    QHash<QString, double> cache_;
};

// `text` broken between words (or anywhere in a word wider than a line)
// into lines no wider than `width`, the lines after the first `indent`
// narrower.
QStringList WrappedLines(const QString &text, TWidths &widthOf, double width, double indent = 0);
