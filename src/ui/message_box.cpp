#include "ui/message_box.h"

#include "ui/window_placement.h"

#include "report/failure_box_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextEdit>

#include <algorithm>

namespace {

// QMessageBox works out its size only as it is shown, so it is centred then.
class TCentredMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        if (const QWidget *owner = parentWidget())
            CentreOnOwner(*this, *owner);
        else
            CentreOnScreen(*this);
    }
};

// What a title bar of `window` takes besides its caption: the window icon,
// the buttons and the margins, as the style lays a title bar out (a wide bar
// less its label). Window managers draw minimise and maximise buttons on
// dialogs too, whatever the window asks for, so the bar is given them all.
int TitleBarBesidesCaption(const QWidget &window) {
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, 4000, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar));
    const QRect label =
        window.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel);
    return bar.rect.width() - label.width();
}

} // namespace

int TitleBarWidth(const QWidget &window) {
    // The desktop names its title-bar font to Qt in one of two places, by
    // platform, and a window manager that names none to Qt mostly draws its
    // titles in bold; the widest caption is the one to make room for.
    int caption = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont),
                       QApplication::font("QMdiSubWindowTitleBar")}) {
        caption = std::max(caption, QFontMetrics(font).horizontalAdvance(window.windowTitle()));
        font.setBold(true);
        caption = std::max(caption, QFontMetrics(font).horizontalAdvance(window.windowTitle()));
    }
    return caption + TitleBarBesidesCaption(window);
}

TMessageBox PlainBox(const QString &text) {
    return {kApplicationTitle, text, TBoxIcon::None, {}};
}

TMessageBox FailureBox(const QString &message, const QString &systemWords) {
    const kalvera::TFailureBoxText box = kalvera::FailureBoxText(message.toStdString());
    const QString text = QString::fromStdString(box.Text);
    if (box.Whole.empty())
        return {kApplicationTitle, text, TBoxIcon::Stop, systemWords};
    QString whole = QString::fromStdString(box.Whole);
    if (!systemWords.isEmpty())
        whole += QStringLiteral("\n\n") + systemWords;
    return {kApplicationTitle, text, TBoxIcon::Stop, std::move(whole)};
}

std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageBox &box, QWidget *owner) {
    const auto icon = box.Icon == TBoxIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto dialog =
        std::make_unique<TCentredMessageBox>(icon, box.Caption, box.Text, QMessageBox::Ok, owner);
    // Plain text always: a field text must never be read as markup.
    dialog->setTextFormat(Qt::PlainText);
    if (!box.Details.isEmpty()) {
        dialog->setDetailedText(box.Details);
        // A quoted field text may be a megabyte without a blank; broken at
        // word boundaries only, it would take minutes to lay out, while
        // breaking anywhere keeps the layout linear in its length.
        if (auto *details = dialog->findChild<QTextEdit *>()) {
            details->setWordWrapMode(QTextOption::WrapAnywhere);
        }
    }
    // Last, once the box has laid out its parts (details rebuild the layout).
    // The box sizes itself to its text and buttons, and only its layout's
    // minimum width survives that: a row that wide keeps the whole title
    // readable above a short message.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(TitleBarWidth(*dialog) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return dialog;
}

void ShowModalMessageBox(const TMessageBox &box) {
    MakeMessageBox(box)->exec();
}
