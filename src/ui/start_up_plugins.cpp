#include "ui/start_up_plugins.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

TStartUpPlugins::TStartUpPlugins() : paths_(QCoreApplication::libraryPaths()), hidden_(true) {
    QApplication::style(); // a style plugin the desktop asks for is loaded now
    QCoreApplication::setLibraryPaths({});
}

TStartUpPlugins::~TStartUpPlugins() {
    Restore();
}

void TStartUpPlugins::RestoreAfterFirstPaint(QWidget &window) {
    if (hidden_)
        window.installEventFilter(this);
}

void TStartUpPlugins::Restore() {
    if (!hidden_)
        return;
    hidden_ = false;
    QCoreApplication::setLibraryPaths(paths_);
}

bool TStartUpPlugins::eventFilter(QObject *watched, QEvent *event) {
    // The window's paint event starts the pass that paints every control; the
    // queued call runs once that pass is over.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { Restore(); }, Qt::QueuedConnection);
    }
    return false;
}
