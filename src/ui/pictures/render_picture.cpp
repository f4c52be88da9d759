// Build-time tool: renders one of the program's SVG pictures into a PNG of a
// fixed pixel size on a transparent background, so that the window program
// shows rasters and never loads an SVG renderer at start-up.
//
//   kalvera_render_picture scheme.svg scheme.png 245 218
//
// Ends with 0 when the PNG is written, 1 otherwise. Run it on the offscreen
// platform (QT_QPA_PLATFORM=offscreen): the letters of a picture need the
// font database, which needs a GUI application, but no display.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
        std::fprintf(stderr, "usage: kalvera_render_picture SOURCE.svg TARGET.png WIDTH HEIGHT\n");
        return 1;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s is no readable SVG picture\n", qPrintable(arguments[1]));
        return 1;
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
