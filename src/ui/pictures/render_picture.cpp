// Build-time tool: turns one of the program's pictures into what the window
// program shows without an SVG renderer or an image decoder:
//   - TARGET.pic: an SVG drawing's painter commands (a QPicture) at a fixed
//     pixel size, which the window replays when it paints, holding no pixels;
//   - TARGET.rgba: pixels, for what must be pixels (the icon, which the window
//     system takes as such; a frame the style stretches), stored raw so that
//     reading them decodes nothing: the width and the height as big-endian
//     32-bit numbers, then the rows, four bytes a pixel (red, green, blue,
//     alpha, colours premultiplied). The source is an SVG drawing drawn at the
//     given size, or any raster Qt reads (a file or one of Qt's resources),
//     taken at its own size.
//
//   kalvera_render_picture scheme.svg scheme.pic 245 218
//   kalvera_render_picture :/qt-project.org/.../fusion_groupbox.png frame.rgba
//
// Ends with 0 when the target is written, 1 otherwise. Run it on the offscreen
// platform (QT_QPA_PLATFORM=offscreen): the letters of a picture need the
// font database, which needs a GUI application, but no display. The
// application is a widget one so that Qt's widget resources are there too.
#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool WriteRaw(const QImage &image, const QString &target) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << static_cast<quint32>(pixels.width()) << static_cast<quint32>(pixels.height());
    const int rowBytes = pixels.width() * 4;
    for (int y = 0; y < pixels.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
    return out.status() == QDataStream::Ok && file.commit();
}

int Fail(const char *what, const QString &name) {
    std::fprintf(stderr, "%s%s\n", qPrintable(name), what);
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString &source = arguments.value(1);
    const QString &target = arguments.value(2);
    const bool drawing = source.endsWith(QStringLiteral(".svg"));
    bool widthOk = false;
    bool heightOk = false;
    const int width = arguments.value(3).toInt(&widthOk);
    const int height = arguments.value(4).toInt(&heightOk);
    const bool sized = arguments.size() == 5 && widthOk && heightOk && width > 0 && height > 0;
    const bool raw = target.endsWith(QStringLiteral(".rgba"));
    if (drawing ? !sized || !(raw || target.endsWith(QStringLiteral(".pic")))
                : arguments.size() != 3 || !raw) {
        std::fprintf(stderr, "usage: kalvera_render_picture SOURCE.svg TARGET.pic|TARGET.rgba "
                             "WIDTH HEIGHT\n"
                             "       kalvera_render_picture SOURCE-RASTER TARGET.rgba\n");
        return 1;
    }
    if (!drawing) {
        const QImage raster(source);
        if (raster.isNull())
            return Fail(" is no readable raster", source);
        return WriteRaw(raster, target) ? 0 : Fail(": cannot write", target);
    }
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return Fail(" is no readable SVG picture", source);
    if (!raw) {
        QPicture commands;
        QPainter painter(&commands);
        // A transparent fill of the whole canvas makes a replayed picture's
        // bounds the canvas, not only its inked part, so that the drawing
        // keeps its place in a control of the canvas's size.
        painter.fillRect(QRect(0, 0, width, height), Qt::transparent);
        renderer.render(&painter, QRectF(0, 0, width, height));
        painter.end();
        return commands.save(target) ? 0 : Fail(": cannot write", target);
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    return WriteRaw(picture, target) ? 0 : Fail(": cannot write", target);
}
