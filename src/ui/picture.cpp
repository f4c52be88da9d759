#include "ui/picture.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in this static library, whose resource initialiser the
// linker would otherwise drop, as nothing refers to it by name. Outside any
// namespace, as the macro declares the initialiser where it stands.
static bool LoadPictureResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

QPixmap RenderPicture(const QString &resource, QSize size) {
    static const bool loaded = LoadPictureResources();
    static_cast<void>(loaded);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}
