// The style the windows are drawn in: the desktop's own style, with two of its
// pictures made cheap for start-up, so that showing the main window decodes no
// image at all (no PNG decoding, no image plugins, no decoded pixels kept;
// tests/ui/startup_images_test.cpp holds it to that):
//
//   - the menu bar's extension arrow, shown only when the menus do not fit,
//     which the menu bar asks for when it is created: the style's own icon,
//     read when it is first drawn or measured rather than when it is asked for;
//   - the Fusion style's group box frame: Fusion's own frame pixels, taken from
//     Qt when the program is built and kept raw (ui/picture.h), placed where
//     Fusion places them. Fusion stretches the frame's edges and middle, each
//     of one colour along its length; repeating them instead looks the same
//     (within one level where edge and middle meet) and needs no scaling, for
//     which Qt would start worker threads. Other styles draw their own frame.
//     The placement (three pixels, below the title or a taller check box) is
//     Fusion's in Qt 6.4, the version Debian 12 ships; window_style_test
//     compares the pixels with Fusion's, so a Qt that moves the frame fails
//     there rather than drifting.
//
// Everything else, and every picture once drawn, is the base style's.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

class TWindowStyle : public QProxyStyle {
  public:
    // Over the style the application would use by itself (the desktop's, or
    // one named by -style or QT_STYLE_OVERRIDE), or over `base`, which it owns.
    explicit TWindowStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

  private:
    mutable QPixmap groupBoxFrame_; // read at the first group box drawn
};
