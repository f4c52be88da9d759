#include "ui/file_dialog.h"

#include "ui/file_list_texts.h"
#include "ui/settings_store.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <iterator>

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

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget *parent, const TFileDialogKind &kind,
                                            const QString &proposedPath) {
    // Qt's dialog reads and writes Qt's own settings file: never through a
    // planted link, never a pipe that would block it.
    GuardQtDialogSettings();
    auto dialog =
        std::make_unique<QFileDialog>(parent, kind.Caption,
                                      kind.Save ? NearestExistingFolder(proposedPath)
                                                : NearestExistingFolder(proposedPath + u'/'),
                                      kind.Filter);
    // Qt's own dialog, which speaks the program's language; a desktop's
    // dialog would speak the desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(kind.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(kind.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setProxyModel(new TFileListTexts(dialog.get()));
    if (kind.Save)
        dialog->selectFile(QFileInfo(proposedPath).fileName());
    // Every column as wide as its heading and a typical entry (the name with
    // its icon); the list, and with it the dialog, as wide as the columns.
    if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = list->header();
        const QFontMetrics metrics(list->font());
        // As the dialog's model words them, in the language of Qt's texts.
        const QLocale locale;
        const QString samples[] = {
            kind.SampleName, FileSizeText(1023 * 1024),
            QMimeDatabase().mimeTypeForName(kind.MimeType).comment(),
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
