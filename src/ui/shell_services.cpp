#include "ui/shell_services.h"

#include <QApplication>
#include <QLocale>

QString SystemDecimalSymbol() {
    QString symbol = QLocale::system().decimalPoint();
    return symbol.isEmpty() ? QStringLiteral(".") : symbol;
}

TShellServices::TShellServices() : Beep([] { QApplication::beep(); }) {}
