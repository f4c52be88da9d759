#include "ui/window_font.h"

#include <QStringList>

QFont UiFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}
