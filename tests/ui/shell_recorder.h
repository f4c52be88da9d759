// Test stand-in for the desktop: a fixed decimal symbol, a beep counter, the
// message boxes the window would have shown, kept instead of shown, a fixed
// clock, save and print dialogs that answer at once, the project dialogs
// and the unsaved-changes question answered as a test says, and settings
// and the session held in memory.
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

    // Dialogs are cancelled unless a test answers them.
    std::function<int(QDialog &)> RunDialog = [](QDialog &) { return 0; };
    kalvera::TSheetParticulars Particulars; // the settings' title block texts
    int ParticularsLoads = 0;
    // The project dialogs answer at once (cancelled); the unsaved-changes
    // question is answered by `Unsaved` and its questions are kept.
    std::function<QString(QWidget *, const QString &)> AskProjectOpenPath =
        [](QWidget *, const QString &) { return QString(); };
    std::function<QString(QWidget *, const QString &)> AskProjectSavePath =
        [](QWidget *, const QString &) { return QString(); };
    TUnsavedAnswer Unsaved = TUnsavedAnswer::Cancel;
    bool DeleteElement = true;    // the answer before an element is deleted
    QStringList DeleteQuestions;  // the marks asked about
    QStringList UnsavedQuestions; // the projects asked about
    QVariantMap Session;          // the session kept between runs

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
        services.RunDialog = [this](QDialog &dialog) { return RunDialog(dialog); };
        services.LoadParticulars = [this] {
            ++ParticularsLoads;
            return Particulars;
        };
        services.SaveParticulars = [this](const kalvera::TSheetParticulars &particulars) {
            Particulars = particulars;
        };
        services.AskProjectOpenPath = [this](QWidget *parent, const QString &folder) {
            return AskProjectOpenPath(parent, folder);
        };
        services.AskProjectSavePath = [this](QWidget *parent, const QString &path) {
            return AskProjectSavePath(parent, path);
        };
        services.AskUnsavedChanges = [this](QWidget *, const QString &name) {
            UnsavedQuestions << name;
            return Unsaved;
        };
        services.ConfirmDeleteElement = [this](QWidget *, const QString &mark) {
            DeleteQuestions << mark;
            return DeleteElement;
        };
        services.LoadSession = [this] { return Session; };
        services.SaveSession = [this](const QVariantMap &values) { Session.insert(values); };
        return services;
    }
};
