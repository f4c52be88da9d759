/*
 * Turns an error code into a Russian phrase by reducing it to its portable condition and looking
 * that errno value up in a fixed table, with a numbered general phrase for the rest.
 */
#include "ui/system_error_reason.h"

#include <cerrno>

namespace {

struct TReason {
    int Error; // errno
    const char16_t *Text;
};

// The errors a file can meet on its way to disk, worded for a user who
// chose the folder and the name.
constexpr TReason kReasons[] = {
    {EROFS, u"файловая система доступна только для чтения"},
    {EACCES, u"нет прав на запись в эту папку"},
    {EPERM, u"нет прав на запись в эту папку"},
    {ENOSPC, u"на диске нет свободного места"},
    {EDQUOT, u"исчерпана дисковая квота"},
    {ENOENT, u"такой папки нет"},
    {ENOTDIR, u"часть пути не является папкой"},
    {ENAMETOOLONG, u"слишком длинное имя файла"},
    {EISDIR, u"это папка"},
    {ELOOP, u"слишком много символических ссылок в пути"},
    {EINVAL, u"недопустимое имя файла"},
    {EILSEQ, u"недопустимые символы в имени файла"},
    {EFBIG, u"файл слишком велик"},
    {EIO, u"ошибка ввода-вывода"},
    {ENOMEM, u"недостаточно памяти"},
    {EMFILE, u"открыто слишком много файлов"},
    {ENFILE, u"открыто слишком много файлов"},
    {ETXTBSY, u"файл занят"},
    {EBUSY, u"файл занят"},
    {ENODEV, u"устройство недоступно"},
    {ENXIO, u"устройство недоступно"},
    {ENOTCONN, u"сетевая папка недоступна"},
    {ESTALE, u"сетевая папка недоступна"},
    {EXDEV, u"папка на другом диске"},
};

} // namespace

QString SystemErrorReason(std::error_code error) {
    // A system_category code is thereby matched by errno value; one without a portable equivalent
    // keeps its own category and skips the table, so its number is not mistaken for an errno.
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        for (const TReason &reason : kReasons) {
            if (reason.Error == condition.value())
                return QString::fromUtf16(reason.Text);
        }
    }
    // The number is the original code's, not the condition's. A zero code, absent from the table,
    // ends here too.
    return QStringLiteral("ошибка системы (код %1)").arg(error.value());
}
