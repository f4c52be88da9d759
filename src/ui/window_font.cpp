#include "ui/window_font.h"

#include <QFontDatabase>

namespace {

// The first family of the preferred list that the system has, asked for
// alone: a family the system lacks sends every font match through
// fontconfig's fallback search, a cost of its own at start-up.
QString WindowFontFamily() {
    for (const char *family : {"MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed"}) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name))
            return name;
    }
    return {}; // the application's default family
}

} // namespace

QFont UiFont() {
    static const QString family = WindowFontFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}
