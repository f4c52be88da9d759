/*
 * Rewords three columns of a QFileSystemModel as they are displayed, while other roles, the name
 * column and any other source model get the base proxy's answer unchanged.
 */
#include "ui/file_list_texts.h"

#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

#include <iterator>

namespace {

// QFileSystemModel's columns.
enum TColumn : int { Name, Size, Type, Modified };

} // namespace

QString FileSizeText(qint64 bytes) {
    static constexpr const char16_t *kUnits[] = {u"КБ", u"МБ", u"ГБ", u"ТБ"};
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024)
        return russian.toString(bytes) + QStringLiteral(" байт");
    double amount = double(bytes) / 1024;
    std::size_t unit = 0;
    // Rounded as shown, so that 1023,96 КБ reads "1,0 МБ" rather than "1024,0 КБ".
    while (unit + 1 < std::size(kUnits) && amount >= 1023.95) {
        // Stops at the last unit, so amounts past 1024 ТБ stay in ТБ; 3145728 bytes start as 3072
        // and one pass makes them 3,0 МБ.
        amount /= 1024;
        ++unit;
    }
    return russian.toString(amount, 'f', 1) + u' ' + QString::fromUtf16(kUnits[unit]);
}

QVariant TFileListTexts::data(const QModelIndex &index, int role) const {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before
    // isDir, size or lastModified is asked.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case Size:
        // A folder has no size to show.
        return files->isDir(source) ? QString() : FileSizeText(files->size(source));
    case Type:
        if (files->isDir(source))
            return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
        // A file's type keeps the source model's wording through the base call below.
        break;
    case Modified:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
