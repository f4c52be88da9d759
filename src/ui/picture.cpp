#include "ui/picture.h"

#include <QDataStream>
#include <QFile>
#include <QPixmap>
#include <QString>

QPicture Picture(QStringView name) {
    QPicture picture;
    picture.load(QStringLiteral(":/kalvera/%1.pic").arg(name));
    return picture;
}

QImage Raster(QStringView name) {
    // Written by the build's picture tool: width and height, then the rows of
    // premultiplied red, green, blue and alpha bytes.
    constexpr quint32 kLargestSide = 1024;
    QFile file(QStringLiteral(":/kalvera/%1.rgba").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 width = 0;
    quint32 height = 0;
    in >> width >> height;
    if (in.status() != QDataStream::Ok || width == 0 || height == 0 || width > kLargestSide ||
        height > kLargestSide)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 QImage::Format_RGBA8888_Premultiplied);
    const int rowBytes = static_cast<int>(width) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), rowBytes) != rowBytes)
            return {};
    }
    return in.atEnd() ? image : QImage();
}

QIcon ProgramIcon() {
    return QIcon(QPixmap::fromImage(Raster(u"mainicon")));
}
