// Test stand-in for the desktop: a fixed decimal symbol, a beep counter and
// the message boxes the window would have shown, kept instead of shown.
#pragma once

#include "ui/shell_services.h"

#include <QString>

#include <memory>
#include <vector>

struct TShellRecorder {
    QString Symbol = QStringLiteral(",");
    int Beeps = 0;
    std::vector<TMessageBox> Boxes;

    TShellServices Services() {
        TShellServices services;
        services.DecimalSymbol = [this] { return Symbol; };
        services.Beep = [this] { ++Beeps; };
        services.ShowMessageBox = [this](const TMessageBox &box) { Boxes.push_back(box); };
        return services;
    }
};
