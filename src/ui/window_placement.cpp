#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget &window) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Before the first showing the frame is not known yet; placing the
        // client area keeps the window centred whatever frame it gets.
        QRect client = window.geometry();
        client.moveCenter(screen->availableGeometry().center());
        window.setGeometry(client);
    }
}
