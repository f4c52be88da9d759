#include "ui/sheet_output.h"

#include "sheet/sheet_loader.h"
#include "ui/file_dialog.h"
#include "ui/system_error_reason.h"

#include <QFileDialog>

QString WithPdfSuffix(const QString &path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".pdf");
}

bool SaveSheetPdf(const kalvera::TSheet &sheet, const QString &path, QString &error,
                  QString &detail) {
    return SaveSheetsPdf({&sheet, 1}, path, error, detail);
}

bool SaveSheetsPdf(std::span<const kalvera::TSheet> sheets, const QString &path, QString &error,
                   QString &detail) {
    std::string reason;
    auto *write =
        LoadSheetEntry<TWriteBookletPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteBookletPdf", reason);
    TSheetSaveFailure failure;
    if (write != nullptr && write(sheets.data(), sheets.size(), path.toUtf8().constData(), failure))
        return true;
    QString why;
    if (write == nullptr) {
        why = QStringLiteral("программа установлена не полностью");
        detail = QString::fromStdString(reason);
    } else {
        switch (failure.Kind) {
        case TSheetSaveFailure::TKind::NotAFile:
            why = QStringLiteral("это не обычный файл");
            break;
        case TSheetSaveFailure::TKind::HardLinked:
            why = QStringLiteral("у файла есть и другие имена (жесткие ссылки), а новый файл под "
                                 "этим именем разошелся бы с ними; сохраните расчет под другим "
                                 "именем");
            break;
        case TSheetSaveFailure::TKind::OutOfMemory:
            why = QStringLiteral("недостаточно памяти");
            break;
        case TSheetSaveFailure::TKind::Drawing:
            why = QStringLiteral("не удалось построить PDF");
            detail = QString::fromStdString(failure.Detail);
            break;
        case TSheetSaveFailure::TKind::System:
            why = SystemErrorReason(failure.Error);
            detail = QString::fromLocal8Bit(failure.Error.message());
            break;
        }
    }
    error = QStringLiteral("Не удалось сохранить %1: %2").arg(path, why);
    return false;
}

bool PrintSheetInDialog(const kalvera::TSheet &sheet, QWidget *parent, QString &error) {
    std::string reason;
    auto *print = LoadSheetEntry<TPrintSheet>(KALVERA_PRINT_LIBRARY, "KalveraPrintSheet", reason);
    if (print != nullptr && print(sheet, parent, reason))
        return true;
    // The printing library words its failures in Russian; the loader's own
    // words, naming the missing file, go on a second line.
    error = print != nullptr ? QString::fromStdString(reason)
                             : QStringLiteral("Не удалось напечатать: программа установлена не "
                                              "полностью\n") +
                                   QString::fromStdString(reason);
    return false;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *parent, const QString &proposedPath) {
    return MakeFileDialog(parent,
                          {kSaveSheetCaption, QStringLiteral("PDF (*.pdf)"),
                           QStringLiteral("application/pdf"), kProposedSheetName, true},
                          proposedPath);
}

QString AskSavePathInDialog(QWidget *parent, const QString &proposedPath) {
    const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(parent, proposedPath);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
