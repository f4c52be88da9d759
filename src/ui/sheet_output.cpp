#include "ui/sheet_output.h"

#include "sheet/sheet_loader.h"

#include <QFileDialog>

QString WithPdfSuffix(const QString &path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".pdf");
}

bool SaveSheetPdf(const kalvera::TSheet &sheet, const QString &path, QString &error) {
    std::string reason;
    auto *write =
        LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteSheetPdf", reason);
    if (write != nullptr && write(sheet, path.toUtf8().constData(), reason))
        return true;
    error = QString::fromStdString(reason);
    return false;
}

bool PrintSheetInDialog(const kalvera::TSheet &sheet, QWidget *parent, QString &error) {
    std::string reason;
    auto *print = LoadSheetEntry<TPrintSheet>(KALVERA_PRINT_LIBRARY, "KalveraPrintSheet", reason);
    if (print != nullptr && print(sheet, parent, reason))
        return true;
    error = QString::fromStdString(reason);
    return false;
}

QString AskSavePathInDialog(QWidget *parent, const QString &proposedPath) {
    return QFileDialog::getSaveFileName(parent, kSaveSheetCaption, proposedPath,
                                        QStringLiteral("PDF (*.pdf)"));
}
