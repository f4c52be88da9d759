// Both windows open centred on the screen the first time they are shown.
#pragma once

class QWidget;

// Places the top-level `window` so that its client area is centred on the
// available area of the primary screen.
void CentreOnScreen(QWidget &window);
