// Keeps Qt's plugin folders out of sight while the main window is built and
// first painted.
//
// Qt reads a picture from a file by first offering it to every image-format
// plugin (GIF, ICO, JPEG, and SVG with the whole SVG module), which loads them
// all, although the style's pictures (the group box frame, the menu bar's
// extension arrow) and ours are PNG, which Qt reads itself. Start-up is
// spared those libraries when no plugin can be found until the first frame is
// out. The platform, input-method and style plugins are loaded before the
// folders are hidden; the folders come back after the first paint, so that
// dialogs and printing find every plugin as usual.
#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

class TStartUpPlugins : public QObject {
  public:
    // Creates the application's style while the plugins are still in view,
    // then hides the plugin folders. Needs the application object.
    TStartUpPlugins();
    // Shows the folders again if the first paint never came.
    ~TStartUpPlugins() override;

    // Shows the folders again once `window` has painted for the first time.
    void RestoreAfterFirstPaint(QWidget &window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Restore();

    QStringList paths_;
    bool hidden_ = false;
};
