#include "ui/message_box.h"

#include "ui/window_placement.h"

#include <QMessageBox>
#include <QTextEdit>

namespace {

// QMessageBox works out its size only as it is shown, so it is centred then.
class TCentredMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        CentreOnScreen(*this);
    }
};

// Where a cut at `at` would split a surrogate pair, moves it by one so the
// pair stays whole on the side `towardsEnd` names.
qsizetype KeepPairsWhole(const QString &text, qsizetype at, bool towardsEnd) {
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() &&
        text.at(at - 1).isHighSurrogate()) {
        return towardsEnd ? at + 1 : at - 1;
    }
    return at;
}

} // namespace

TMessageBox PlainBox(const QString &text) {
    return {kApplicationTitle, text, TBoxIcon::None, {}};
}

TMessageBox FailureBox(const QString &message) {
    QString text = message;
    if (!text.isEmpty() && text.back() > QChar(u'.')) {
        text += u'.';
    }
    const qsizetype open = text.indexOf(u'\'');
    const qsizetype close = text.lastIndexOf(u'\'');
    const qsizetype quoted = close - open - 1;
    if (open < 0 || quoted <= kQuotedTextShownWhole) {
        return {kApplicationTitle, text, TBoxIcon::Stop, {}};
    }
    const qsizetype headEnd = KeepPairsWhole(text, open + 1 + kQuotedTextKeptAtEachEnd, false);
    const qsizetype tailStart = KeepPairsWhole(text, close - kQuotedTextKeptAtEachEnd, true);
    QString shortened = text.left(headEnd) + u'…' + text.mid(tailStart);
    return {kApplicationTitle, std::move(shortened), TBoxIcon::Stop, std::move(text)};
}

std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageBox &box) {
    const auto icon = box.Icon == TBoxIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto dialog =
        std::make_unique<TCentredMessageBox>(icon, box.Caption, box.Text, QMessageBox::Ok);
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
    return dialog;
}

void ShowModalMessageBox(const TMessageBox &box) {
    MakeMessageBox(box)->exec();
}
