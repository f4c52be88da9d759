// What a picture control shows: its painter commands replayed onto a
// transparent image of the picture's canvas, so that a test can look at the
// pixels (paper white left unpainted, the drawing's ink present).
#pragma once

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPicture>

inline QImage DrawnPicture(const QLabel &control) {
    const QPicture picture = control.picture();
    if (picture.isNull())
        return {};
    QImage drawn(picture.boundingRect().size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.drawPicture(0, 0, picture);
    return drawn;
}

// Pixels that the drawing covers at least half.
inline int InkedPixels(const QImage &drawn) {
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += drawn.pixelColor(x, y).alpha() >= 128 ? 1 : 0;
    return inked;
}
