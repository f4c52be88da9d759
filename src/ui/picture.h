// The program's pictures, made from the SVG sources in src/ui/pictures when
// the program is built, so that start-up needs no SVG renderer: painter
// commands replayed at every paint, which hold no pixels. Each has the pixel
// size the window shows it at and leaves paper white unpainted, so that the
// window's own colour shows through:
//
//   Picture(u"scheme")   -> the 245 x 218 design scheme of the main window
//   Picture(u"wordmark") -> the 272 x 54 maker's wordmark of the About window
#pragma once

#include <QIcon>
#include <QPicture>
#include <QStringView>

QPicture Picture(QStringView name);

// The program's 32 x 32 icon, shown by both windows.
QIcon ProgramIcon();
