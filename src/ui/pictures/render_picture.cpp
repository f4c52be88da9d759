// Build-time tool: turns one of the program's SVG pictures, at a fixed pixel
// size, into what the window program shows without an SVG renderer:
//   - TARGET.pic: the drawing's painter commands (a QPicture), which the
//     window replays when it paints, holding no pixels and decoding nothing;
//   - TARGET.png: a raster on a transparent background, for the icon, which
//     the window system needs as pixels.
//
//   kalvera_render_picture scheme.svg scheme.pic 245 218
//
// Ends with 0 when the target is written, 1 otherwise. Run it on the offscreen
// platform (QT_QPA_PLATFORM=offscreen): the letters of a picture need the
// font database, which needs a GUI application, but no display.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool widthOk = false;
    bool heightOk = false;
    const int width = arguments.value(3).toInt(&widthOk);
    const int height = arguments.value(4).toInt(&heightOk);
    if (arguments.size() != 5 || !widthOk || !heightOk || width <= 0 || height <= 0) {
        std::fprintf(
            stderr,
            "usage: kalvera_render_picture SOURCE.svg TARGET.pic|TARGET.png WIDTH HEIGHT\n");
        return 1;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s is no readable SVG picture\n", qPrintable(arguments[1]));
        return 1;
    }
    if (arguments[2].endsWith(QStringLiteral(".pic"))) {
        QPicture commands;
        QPainter painter(&commands);
        // A transparent fill of the whole canvas makes a replayed picture's
        // bounds the canvas, not only its inked part, so that the drawing
        // keeps its place in a control of the canvas's size.
        painter.fillRect(QRect(0, 0, width, height), Qt::transparent);
        renderer.render(&painter, QRectF(0, 0, width, height));
        painter.end();
        if (!commands.save(arguments[2])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
            return 1;
        }
        return 0;
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    if (!picture.save(arguments[2], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
