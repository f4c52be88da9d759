#include "ui/owned_window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the window state of both windows and hands each minimise or
// restore on to the other one, while the owned window is shown.
class TOwnedWindowTie final : public QObject {
  public:
    TOwnedWindowTie(QWidget &owner, QWidget &owned)
        : QObject(&owned), owner_(&owner), owned_(&owned) {
        owner.installEventFilter(this);
        owned.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::WindowStateChange && owner_ && owned_ && owned_->isVisible()) {
            QWidget *other = watched == owned_ ? owner_.data() : owned_.data();
            const bool minimised = static_cast<QWidget *>(watched)->isMinimized();
            if (minimised && !other->isMinimized()) {
                other->showMinimized();
            } else if (!minimised && other->isMinimized()) {
                other->showNormal();
            }
        }
        return false;
    }

  private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> owned_;
};

} // namespace

void FollowOwnerWindow(QWidget &owned) {
    if (QWidget *parent = owned.parentWidget()) {
        new TOwnedWindowTie(*parent->window(), owned);
    }
}
