// What the windows need from the desktop besides their own controls: the
// user's decimal symbol, the default beep, the modal message boxes, the
// modal showing of a dialog, the clock, the dialogs through which a
// calculation sheet leaves the window, and the settings that keep the
// sheet's title block; the project files' dialogs, the question before
// unsaved changes are lost, and the session kept between runs. Each is a functor, so a test can put
// a fixed symbol in, count beeps, read the boxes and drive a dialog instead
// of waiting in a modal loop.
#pragma once

#include "report/sheet.h"
#include "ui/message_box.h"
#include "ui/project_dialogs.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>

class QDialog;
class QWidget;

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
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // The save dialog: the proposed path in, the chosen path out ("" cancels).
    std::function<QString(QWidget *parent, const QString &proposedPath)> AskSavePath;
    // The print dialog and the printer; false with the reason on failure.
    std::function<bool(const kalvera::TSheet &sheet, QWidget *parent, QString &error)> PrintSheet;
    // The title block's texts kept between runs (the user's settings).
    std::function<kalvera::TSheetParticulars()> LoadParticulars;
    std::function<void(const kalvera::TSheetParticulars &particulars)> SaveParticulars;
    // The project files' dialogs: the open dialog from a folder, the save
    // dialog proposing a path; each returns the chosen path ("" cancels).
    std::function<QString(QWidget *parent, const QString &folder)> AskProjectOpenPath;
    std::function<QString(QWidget *parent, const QString &proposedPath)> AskProjectSavePath;
    // Asked before unsaved changes of the named project would be lost.
    std::function<TUnsavedAnswer(QWidget *parent, const QString &projectName)> AskUnsavedChanges;
    // Asked before an element is deleted: true deletes it.
    std::function<bool(QWidget *parent, const QString &mark)> ConfirmDeleteElement;
    // The window's session kept between runs (the last project, the recent
    // ones, the last inputs): every key read at once, several written at once.
    std::function<QVariantMap()> LoadSession;
    std::function<void(const QVariantMap &values)> SaveSession;

    TShellServices();
};
