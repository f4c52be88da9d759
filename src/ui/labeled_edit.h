// A one-line field of unlimited length with a caption label of its own, the way the rafter form
// lays out every input: the label sits 3 pixels to the right of the field,
// centred on it vertically, and is greyed whenever the field is disabled.
//
// The label is a sibling of the field (same parent), so the field keeps the
// exact geometry the layout gives it. Its text is also the field's accessible
// name, so a screen reader names the field by its caption.
//
// A key-press handler sees each typed character before the field takes it and
// may replace it or cancel it (set it to QChar()). Keys that type no character
// (arrows, Home, End, Delete) and text that arrives otherwise (paste through
// the context menu, input methods) never reach the handler.
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>

class QLabel;

class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)

  public:
    using TKeyPress = std::function<void(QChar &Key)>;

    explicit TLabeledEdit(QWidget *parent = nullptr);

    QString labelText() const;
    void setLabelText(const QString &text);
    QLabel *EditLabel() const { return label_; }

    void SetOnKeyPress(TKeyPress handler) { onKeyPress_ = std::move(handler); }

    // The character a key press types, as a classic desktop edit sees it:
    // Ctrl+letter gives its control code, Enter 13, Escape 27, Backspace 8;
    // QChar() for keys that type nothing, Delete included.
    static QChar TypedCharacter(const QKeyEvent &event);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void PlaceLabel();

    QLabel *label_;
    TKeyPress onKeyPress_;
};
