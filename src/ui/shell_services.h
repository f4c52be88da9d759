// What the windows need from the desktop besides their own controls: the
// user's decimal symbol, the default beep, the modal message boxes and the
// modal showing of a dialog. Each is a functor, so a test can put a fixed
// symbol in, count beeps, read the boxes and drive a dialog instead of
// waiting in a modal loop.
#pragma once

#include "ui/message_box.h"

#include <QString>

#include <functional>

class QDialog;

// The decimal symbol of the user's regional settings, "." when none is set.
// Read anew on every call.
QString SystemDecimalSymbol();

// Shows `dialog` modally; returns its result, QDialog::Accepted or Rejected.
int RunModalDialog(QDialog &dialog);

struct TShellServices {
    std::function<QString()> DecimalSymbol = SystemDecimalSymbol;
    std::function<void()> Beep;
    TMessageBoxSeam ShowMessageBox = ShowModalMessageBox;
    std::function<int(QDialog &dialog)> RunDialog = RunModalDialog;

    TShellServices();
};
