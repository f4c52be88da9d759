/*
 * Keeps a sibling label in step with a line edit by repeating the field's moves, resizes, showing,
 * hiding, enabling and reparenting on it. Key presses take a separate path: with a handler set, a
 * press is reduced to one character, and what the handler leaves of it decides whether QLineEdit
 * gets the original event, a substitute or nothing.
 */
#include "ui/labeled_edit.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

constexpr int kLabelGap = 3;     // pixels between the field's right edge and its label
constexpr int kLabelHeight = 13; // the caption's height at the form's 11-pixel font

} // namespace

TLabeledEdit::TLabeledEdit(QWidget *parent) : QLineEdit(parent), label_(new QLabel(parent)) {
    label_->setBuddy(this);
    // Hidden explicitly, or the label would appear with the parent even beside a field that stays
    // hidden; showEvent reveals it.
    label_->setVisible(false);
    // No length limit: a field holds whatever is typed or pasted into it, and
    // the calculation decides what such a text means.
    setMaxLength(std::numeric_limits<int>::max());
}

QString TLabeledEdit::labelText() const {
    return label_->text();
}

void TLabeledEdit::setLabelText(const QString &text) {
    label_->setText(text);
    setAccessibleName(text);
    PlaceLabel();
}

QChar TLabeledEdit::TypedCharacter(const QKeyEvent &event) {
    const auto key = event.key();
    if (key == Qt::Key_Delete) {
        return {};
    }
    // Ctrl without Alt (Alt+Ctrl is AltGr on many layouts) turns a letter
    // into its control code, whatever text the platform attached.
    const auto modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        // Ctrl+C gives 3 and Ctrl+V gives 22.
        return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    }
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(u'\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(u'\r');
    case Qt::Key_Escape:
        return QChar(u'\x1b');
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0) == QChar(u'\x7f')) {
        return {};
    }
    return text.at(0);
}

void TLabeledEdit::keyPressEvent(QKeyEvent *event) {
    const QChar typed = onKeyPress_ ? TypedCharacter(*event) : QChar();
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed;
    onKeyPress_(key);
    if (key.isNull()) {
        // Accepted, so that a cancelled press does not travel on to the parent widget.
        event->accept();
        return;
    }
    if (key == typed) {
        // The original event keeps its key and modifiers, which shortcuts such as Ctrl+C need.
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Without the old key and modifiers, QLineEdit goes by the new text alone.
    QKeyEvent replaced(event->type(), Qt::Key_unknown, Qt::NoModifier, QString(key));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void TLabeledEdit::changeEvent(QEvent *event) {
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        label_->setEnabled(isEnabled());
        break;
    case QEvent::ParentChange:
        label_->setParent(parentWidget());
        // setParent hides the label, so its visibility is set again afterwards.
        label_->setVisible(isVisibleTo(parentWidget()));
        PlaceLabel();
        break;
    case QEvent::FontChange:
        PlaceLabel();
        break;
    default:
        break;
    }
}

void TLabeledEdit::moveEvent(QMoveEvent *event) {
    QLineEdit::moveEvent(event);
    PlaceLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    PlaceLabel();
}

void TLabeledEdit::showEvent(QShowEvent *event) {
    QLineEdit::showEvent(event);
    label_->setVisible(true);
}

void TLabeledEdit::hideEvent(QHideEvent *event) {
    QLineEdit::hideEvent(event);
    label_->setVisible(false);
}

void TLabeledEdit::PlaceLabel() {
    const QSize hint = label_->sizeHint();
    const int height = std::max(hint.height(), kLabelHeight);
    label_->resize(hint.width(), height);
    // Field and label share a parent, so geometry() is already in the label's coordinates.
    // QRect::right() is the last pixel inside, hence the 1: a field at x 10, 50 wide, has right()
    // 59 and its label starts at 63.
    const QRect field = geometry();
    label_->move(field.right() + 1 + kLabelGap, field.top() + (field.height() - height) / 2);
}
