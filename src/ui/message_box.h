// The two message boxes of the program, described as data so that the
// windows can hand them to a seam (tests read them without a modal loop):
//
//   PlainBox("Укажите длину пролета А.")  -> no icon, caption kApplicationTitle
//   FailureBox("Floating point overflow") -> stop icon, text "Floating point overflow."
#pragma once

#include <QString>

#include <functional>

inline const QString kApplicationTitle = QStringLiteral("Кальвера 1.0.1");

enum class TBoxIcon { None, Stop };

struct TMessageBox {
    QString Caption;
    QString Text;
    TBoxIcon Icon = TBoxIcon::None;

    friend bool operator==(const TMessageBox &, const TMessageBox &) = default;
};

// A missing-field message: no icon, one OK button.
TMessageBox PlainBox(const QString &text);

// The application failure box. A full stop is appended when the message is
// not empty and its last character sorts after "." by code:
//   "x value" -> "x value.", "done." -> "done.", "(7.21)" -> "(7.21)", "" -> "".
TMessageBox FailureBox(const QString &message);

// Shows `box` modally with one OK button, centred on the screen; returns when
// the user has closed it.
void ShowModalMessageBox(const TMessageBox &box);

using TMessageBoxSeam = std::function<void(const TMessageBox &)>;
