#include "ui/picture.h"

#include <QString>

QPixmap Picture(QStringView name) {
    return QPixmap(QStringLiteral(":/kalvera/%1.png").arg(name));
}

QIcon ProgramIcon() {
    return QIcon(Picture(u"mainicon"));
}
