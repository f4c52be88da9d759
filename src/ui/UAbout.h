// The About window: what Kalvera computes and on which assumptions, the
// maker's wordmark and a contact address. One object, created hidden at
// start-up as a window of the main window, serves every showing; it opens
// centred the first time and afterwards where the user last left it. It has
// no taskbar entry of its own and is minimised and restored together with the
// main window.
#pragma once

#include "ui_UAbout.h"

#include <QDialog>

class TFAbout : public QDialog, private Ui::TFAbout {
    Q_OBJECT

  public:
    explicit TFAbout(QWidget *parent = nullptr);

  protected:
    // "Закрыть" is neither a cancel nor a default button: Escape leaves the
    // window open, and so does Return unless "Закрыть" itself has the focus.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    // Closes the window held in FAbout.
    void Button1Click();

    bool placed_ = false; // centred once, at the first showing
};

// The one About window, set by start-up for as long as the window lives.
extern TFAbout *FAbout;
