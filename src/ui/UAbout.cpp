#include "ui/UAbout.h"

#include "ui/owned_window.h"
#include "ui/picture.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QKeyEvent>

TFAbout *FAbout = nullptr;

TFAbout::TFAbout(QWidget *parent) : QDialog(parent) {
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    SetUpFixedWindow(*this, {556, 352}, Qt::Dialog);
    setWindowIcon(ProgramIcon());
    Image1->setPicture(Picture(u"wordmark"));
    Label1->adjustSize();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    FollowOwnerWindow(*this);
}

void TFAbout::keyPressEvent(QKeyEvent *event) {
    // Only keys the focused control left alone arrive here; a focused
    // "Закрыть" takes Return itself.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFAbout::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Centred here rather than when created, as only now the main window is
    // on the screen to tell how thick the window system draws frames. A
    // later showing keeps wherever the window was closed.
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
}

void TFAbout::Button1Click() {
    if (FAbout) {
        FAbout->close();
    }
}
