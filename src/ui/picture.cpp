#include "ui/picture.h"

#include <QPixmap>
#include <QString>

QPicture Picture(QStringView name) {
    QPicture picture;
    picture.load(QStringLiteral(":/kalvera/%1.pic").arg(name));
    return picture;
}

QIcon ProgramIcon() {
    return QIcon(QPixmap(QStringLiteral(":/kalvera/mainicon.png")));
}
