#include "ui/shell_services.h"

#include "ui/settings_store.h"
#include "ui/sheet_output.h"
#include "ui/sheet_particulars.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>

QString SystemDecimalSymbol() {
    QString symbol = QLocale::system().decimalPoint();
    return symbol.isEmpty() ? QStringLiteral(".") : symbol;
}

int RunModalDialog(QDialog &dialog) {
    return dialog.exec();
}

TShellServices::TShellServices()
    : Beep([] { QApplication::beep(); }), AskSavePath(AskSavePathInDialog),
      PrintSheet(PrintSheetInDialog), LoadParticulars(LoadSheetParticulars),
      SaveParticulars(SaveSheetParticulars), AskProjectOpenPath(AskProjectOpenPathInDialog),
      AskProjectSavePath(AskProjectSavePathInDialog), AskUnsavedChanges(AskUnsavedChangesInBox),
      ConfirmDeleteElement(AskDeleteElementInBox),
      LoadSession([] { return WindowSettings().Values(); }),
      SaveSession([](const QVariantMap &values) { WindowSettings().SetValues(values); }) {}
