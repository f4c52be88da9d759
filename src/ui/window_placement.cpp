#include "ui/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window system's frame around `window`: its own once it has been shown,
// else that of another window on the screen, as the window manager frames
// windows alike.
QMargins FrameMargins(const QWidget &window) {
    if (const QWindow *own = window.windowHandle(); own && own->isExposed()) {
        return own->frameMargins();
    }
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const bool framed = other->windowType() == Qt::Window || other->windowType() == Qt::Dialog;
        if (other != &window && framed && other->isVisible() && other->windowHandle()) {
            return other->windowHandle()->frameMargins();
        }
    }
    return {};
}

} // namespace

void SetUpFixedWindow(QWidget &window, QSize clientSize, Qt::WindowType type) {
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientSize);
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
}

void CentreOnScreen(QWidget &window) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QMargins frame = FrameMargins(window);
    QRect outer(QPoint(), window.size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    // The client area's place, so that the window system puts it exactly
    // there whether or not it has drawn the frame yet.
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

void CentreOnOwner(QWidget &window, const QWidget &owner) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner.window()->frameGeometry().center());
    if (const QScreen *screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(
            std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
        frame.moveTop(
            std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    }
    window.move(frame.topLeft());
}
