// The two message boxes of the program, described as data so that the
// windows can hand them to a seam (tests read them without a modal loop):
//
//   PlainBox("Укажите длину пролета А.")  -> no icon, caption kApplicationTitle
//   FailureBox("Floating point overflow") -> stop icon, text "Floating point overflow."
//
// A failure message that quotes a long field text shows that text shortened
// in the middle, so that the box always fits on the screen; the whole message
// stays readable in the box's details:
//
//   FailureBox("'<a thousand 7s>' is not a valid integer value")
//     -> Text    "'<24 7s>…<24 7s>' is not a valid integer value."
//        Details "'<a thousand 7s>' is not a valid integer value."
#pragma once

#include "kalvera/version.h"

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// "Кальвера 1.0.1": the window's title and every message box's caption.
inline const QString kApplicationTitle = QStringLiteral("Кальвера " KALVERA_VERSION);

enum class TBoxIcon { None, Stop };

struct TMessageBox {
    QString Caption;
    QString Text;
    TBoxIcon Icon = TBoxIcon::None;
    // What Text leaves out: the whole message where Text shows it shortened,
    // and the system's own words behind a failure; else empty.
    QString Details;

    friend bool operator==(const TMessageBox &, const TMessageBox &) = default;
};

// A missing-field message: no icon, one OK button.
TMessageBox PlainBox(const QString &text);

// The application failure box, its text as report/failure_box_text.h gives
// it (a full stop appended, a long quoted field text shortened):
//   "x value" -> "x value.", "done." -> "done.", "(7.21)" -> "(7.21)", "" -> "".
// `systemWords`, the system's own account of the failure in whatever language
// it speaks, is kept for the details:
//   FailureBox("Не удалось сохранить /a.pdf: нет прав на запись в эту папку",
//              "Permission denied")
//     -> Text "Не удалось сохранить /a.pdf: нет прав на запись в эту папку."
//        Details "Permission denied"
TMessageBox FailureBox(const QString &message, const QString &systemWords = {});

// How wide a title bar must be to show the whole title of `window`: the
// title in the desktop's title-bar font (the platform's title font, or the
// font the application has for "QMdiSubWindowTitleBar", whichever is wider),
// beside the icon, buttons and margins the style gives a title bar of that
// window.
int TitleBarWidth(const QWidget &window);

// The box as a window with one OK button, not shown yet, at least as wide as
// its title bar needs; each time it is shown it places itself with its frame
// centred on the screen, or, with an `owner`, on the owner's window, which
// it then belongs to.
std::unique_ptr<QMessageBox> MakeMessageBox(const TMessageBox &box, QWidget *owner = nullptr);

// Shows `box` modally; returns when the user has closed it.
void ShowModalMessageBox(const TMessageBox &box);

using TMessageBoxSeam = std::function<void(const TMessageBox &)>;
