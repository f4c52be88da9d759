// The About window: what Kalvera computes and on which assumptions, the
// maker's wordmark and a contact address. One object, created hidden at
// start-up, serves every showing; it opens centred the first time and
// afterwards where the user last left it.
#pragma once

#include "ui_UAbout.h"

#include <QDialog>

class TFAbout : public QDialog, private Ui::TFAbout {
    Q_OBJECT

  public:
    explicit TFAbout(QWidget *parent = nullptr);

  protected:
    // "Закрыть" is no cancel button: Escape leaves the window open.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // Closes the window held in FAbout.
    void Button1Click();
};

// The one About window, set by start-up for as long as the window lives.
extern TFAbout *FAbout;
