#include "ui/UAbout.h"

#include "ui/picture.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

#include <QKeyEvent>

TFAbout *FAbout = nullptr;

TFAbout::TFAbout(QWidget *parent) : QDialog(parent) {
    setFont(UiFont()); // before the controls exist, so that every one inherits it
    setupUi(this);
    SetUpFixedWindow(*this, {556, 352});
    Image1->setPixmap(RenderPicture(QStringLiteral(":/kalvera/wordmark.svg"), {272, 54}));
    Label1->adjustSize();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Placed once, here: a later showing keeps wherever the window was closed.
    CentreOnScreen(*this);
}

void TFAbout::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFAbout::Button1Click() {
    if (FAbout) {
        FAbout->close();
    }
}
