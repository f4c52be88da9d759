// A window that belongs to another one, as the About window belongs to the
// main window: minimising either minimises both, and restoring either
// restores both, so a modal window never leaves its owner locked with nothing
// on the screen to give the input back to.
#pragma once

class QWidget;

// Ties `owned` to the window of its parent widget; does nothing when `owned`
// has no parent. The tie lasts as long as `owned` does.
void FollowOwnerWindow(QWidget &owned);
