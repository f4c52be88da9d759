// The program's pictures are SVG sources in the resources (":/kalvera/...");
// this renders one at a fixed pixel size onto a transparent background, so
// that the window's own colour shows wherever the drawing leaves paper white.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

QPixmap RenderPicture(const QString &resource, QSize size);
