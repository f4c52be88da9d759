// The frame both windows share: a fixed client size, a single border with
// minimise and close but no maximise, the button-face colour; and centring on
// the screen, frame included.
#pragma once

#include <Qt>

class QSize;
class QWidget;

// Gives the top-level `window` the fixed frame above, with `clientSize`.
// `type` is Qt::Window for the main window and Qt::Dialog for a window that
// belongs to it (no taskbar entry of its own, kept above its owner).
void SetUpFixedWindow(QWidget &window, QSize clientSize, Qt::WindowType type = Qt::Window);

// Places the top-level `window` so that its frame is centred on the available
// area of the primary screen. A frame not drawn yet is taken to be as thick
// as that of a window already shown; with none shown, as thin as nothing,
// which centres the client area.
void CentreOnScreen(QWidget &window);

// Places the top-level `window` with its frame centred on the frame of
// `owner`'s window, wherever that has been moved; a window larger than the
// room around its owner stays on the owner's screen, its title bar first.
void CentreOnOwner(QWidget &window, const QWidget &owner);
