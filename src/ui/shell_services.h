// What the windows need from the desktop besides their own controls: the
// user's decimal symbol, the default beep and the modal message boxes.
// Each is a functor, so a test can put a fixed symbol in, count beeps and
// read the boxes instead of waiting in a modal loop.
#pragma once

#include "ui/message_box.h"

#include <QString>

#include <functional>

// The decimal symbol of the user's regional settings, "." when none is set.
// Read anew on every call.
QString SystemDecimalSymbol();

struct TShellServices {
    std::function<QString()> DecimalSymbol = SystemDecimalSymbol;
    std::function<void()> Beep;
    TMessageBoxSeam ShowMessageBox = ShowModalMessageBox;

    TShellServices();
};
