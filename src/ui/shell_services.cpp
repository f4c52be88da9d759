#include "ui/shell_services.h"

#include "ui/sheet_output.h"

#include <QApplication>
#include <QLocale>

QString SystemDecimalSymbol() {
    QString symbol = QLocale::system().decimalPoint();
    return symbol.isEmpty() ? QStringLiteral(".") : symbol;
}

TShellServices::TShellServices()
    : Beep([] { QApplication::beep(); }), AskSavePath(AskSavePathInDialog),
      PrintSheet(PrintSheetInDialog) {}
