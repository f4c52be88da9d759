#include "ui/sheet_output.h"

#include "sheet/sheet_loader.h"
#include "ui/file_list_texts.h"
#include "ui/settings_store.h"
#include "ui/system_error_reason.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <iterator>

QString WithPdfSuffix(const QString &path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? path
               : path + QStringLiteral(".pdf");
}

bool SaveSheetPdf(const kalvera::TSheet &sheet, const QString &path, QString &error,
                  QString &detail) {
    std::string reason;
    auto *write =
        LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteSheetPdf", reason);
    TSheetSaveFailure failure;
    if (write != nullptr && write(sheet, path.toUtf8().constData(), failure))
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

namespace {

// The proposed file's folder, or, when that does not exist (any more), its
// nearest parent that does: the dialog opens there rather than wherever Qt
// falls back to, and the user sees where the missing folder would be.
QString NearestExistingFolder(const QString &proposedPath) {
    QString folder = QFileInfo(proposedPath).absolutePath();
    // Each step drops one path element, so the loop ends at the root at most.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

} // namespace

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *parent, const QString &proposedPath) {
    // Qt's dialog reads and writes Qt's own settings file: never through a
    // planted link, never a pipe that would block it.
    GuardQtDialogSettings();
    auto dialog = std::make_unique<QFileDialog>(parent, kSaveSheetCaption,
                                                NearestExistingFolder(proposedPath),
                                                QStringLiteral("PDF (*.pdf)"));
    // Qt's own dialog, which speaks the program's language; a desktop's
    // dialog would speak the desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setProxyModel(new TFileListTexts(dialog.get()));
    dialog->selectFile(QFileInfo(proposedPath).fileName());
    // Every column as wide as its heading and a typical entry (the name with
    // its icon); the list, and with it the dialog, as wide as the columns.
    if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = list->header();
        const QFontMetrics metrics(list->font());
        // As the dialog's model words them, in the language of Qt's texts.
        const QLocale locale;
        const QString samples[] = {
            kProposedSheetName, FileSizeText(1023 * 1024),
            QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment(),
            locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
        int sections = 0;
        for (int column = 0; column < header->count(); ++column) {
            const int heading = header->sectionSizeHint(column);
            const int sample = column < int(std::size(samples))
                                   ? metrics.horizontalAdvance(samples[column]) +
                                         (column == 0 ? list->iconSize().width() * 2 : 0) +
                                         2 * metrics.averageCharWidth()
                                   : 0;
            header->resizeSection(column, std::max(heading, sample));
            sections += header->sectionSize(column);
        }
        list->setMinimumWidth(sections + list->verticalScrollBar()->sizeHint().width() +
                              2 * list->frameWidth());
    }
    // The places on the left ("Компьютер", the home folder) as wide as their
    // longest name, so that none is cut.
    if (auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
        const int widest = places->sizeHintForColumn(0);
        if (widest > 0)
            places->setMinimumWidth(widest + 2 * places->frameWidth() +
                                    QFontMetrics(places->font()).averageCharWidth());
    }
    return dialog;
}

QString AskSavePathInDialog(QWidget *parent, const QString &proposedPath) {
    const std::unique_ptr<QFileDialog> dialog = MakeSaveDialog(parent, proposedPath);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
