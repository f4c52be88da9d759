// The program's pictures: rasters rendered from the SVG sources in
// src/ui/pictures when the program is built, so that start-up needs no SVG
// renderer. Each raster has the pixel size the window shows it at and is
// transparent wherever the drawing leaves paper white, so that the window's
// own colour shows through:
//
//   Picture(u"scheme")   -> the 245 x 218 design scheme of the main window
//   Picture(u"wordmark") -> the 272 x 54 maker's wordmark of the About window
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringView>

QPixmap Picture(QStringView name);

// The program's 32 x 32 icon, shown by both windows.
QIcon ProgramIcon();
