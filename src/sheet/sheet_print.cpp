// libkalvera-print.so: the calculation sheet on a printer chosen in Qt's
// print dialog.
#include "sheet/sheet_entry.h"
#include "sheet/sheet_painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

extern "C" bool KalveraPrintSheet(const kalvera::TSheet &sheet, QWidget *parent,
                                  std::string &error) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that A4 portrait is its starting choice; if the user picks
    // another paper there, PaintSheet scales the sheet to it.
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Coordinates start at the corner of the paper, not of the printable area.
    printer.setFullPage(true);
    printer.setDocName(
        QString::fromUtf8(sheet.Title.data(), static_cast<qsizetype>(sheet.Title.size())));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Cancelling is no failure: it returns true with `error` untouched, so the main window shows
    // no message.
    if (dialog.exec() != QDialog::Accepted)
        return true;
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "Не удалось начать печать";
        return false;
    }
    PaintSheet(painter, printer, sheet);
    if (!painter.end()) {
        error = "Не удалось завершить печать";
        return false;
    }
    return true;
}
