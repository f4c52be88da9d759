// Test stand-in for the desktop: a fixed decimal symbol, a beep counter, the
// message boxes the window would have shown, kept instead of shown, a fixed
// clock, and save and print dialogs that answer at once.
#pragma once

#include "ui/shell_services.h"

#include <QString>

#include <memory>
#include <vector>

struct TShellRecorder {
    QString Symbol = QStringLiteral(",");
    int Beeps = 0;
    std::vector<TMessageBox> Boxes;
    std::function<QDateTime()> Now = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); };
    // Dialogs answer at once: the save dialog is cancelled, printing fails.
    std::function<QString(QWidget *, const QString &)> AskSavePath =
        [](QWidget *, const QString &) { return QString(); };
    std::function<bool(const kalvera::TSheet &, QWidget *, QString &)> PrintSheet =
        [](const kalvera::TSheet &, QWidget *, QString &error) {
            error = QStringLiteral("no printer in tests");
            return false;
        };

    TShellServices Services() {
        TShellServices services;
        services.DecimalSymbol = [this] { return Symbol; };
        services.Beep = [this] { ++Beeps; };
        services.ShowMessageBox = [this](const TMessageBox &box) { Boxes.push_back(box); };
        services.Now = [this] { return Now(); };
        services.AskSavePath = [this](QWidget *parent, const QString &path) {
            return AskSavePath(parent, path);
        };
        services.PrintSheet = [this](const kalvera::TSheet &sheet, QWidget *parent,
                                     QString &error) { return PrintSheet(sheet, parent, error); };
        return services;
    }
};
