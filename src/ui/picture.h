// The program's pictures, made when the program is built, so that start-up
// needs no SVG renderer and decodes no image.
//
// Drawings from the SVG sources in src/ui/pictures, as painter commands
// replayed at every paint, which hold no pixels. Each has the pixel size the
// window shows it at and leaves paper white unpainted, so that the window's own
// colour shows through:
//
//   Picture(u"scheme")   -> the 245 x 218 design scheme of the main window
//   Picture(u"wordmark") -> the 272 x 54 maker's wordmark of the About window
//
// Pixels, where pixels are what is wanted, stored raw:
//
//   Raster(u"mainicon")        -> the program's 32 x 32 icon
//   Raster(u"fusion_groupbox") -> the Fusion style's group box frame
#pragma once

#include <QIcon>
#include <QImage>
#include <QPicture>
#include <QStringView>

QPicture Picture(QStringView name);

// A null image when the picture is missing or damaged.
QImage Raster(QStringView name);

// The program's icon, shown by both windows.
QIcon ProgramIcon();
