// The frame both windows share: a fixed client size, a single border with
// minimise and close but no maximise, the button-face colour, and a first
// showing centred on the screen.
#pragma once

class QSize;
class QWidget;

// Gives the top-level `window` the fixed frame above, with `clientSize`.
void SetUpFixedWindow(QWidget &window, QSize clientSize);

// Places the top-level `window` so that its client area is centred on the
// available area of the primary screen.
void CentreOnScreen(QWidget &window);
