#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SetUpFixedWindow(QWidget &window, QSize clientSize) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientSize);
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
}

void CentreOnScreen(QWidget &window) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Before the first showing the frame is not known yet; placing the
        // client area keeps the window centred whatever frame it gets.
        QRect client = window.geometry();
        client.moveCenter(screen->availableGeometry().center());
        window.setGeometry(client);
    }
}
