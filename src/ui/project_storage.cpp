#include "ui/project_storage.h"

#include "project/project_file.h"
#include "sheet/file_replacement.h"
#include "ui/system_error_reason.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <variant>

namespace {

std::string Local(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

const QString kNotAFile = QStringLiteral("это не обычный файл");

TProjectReading Refused(const QString &path, const QString &why, const QString &detail = {}) {
    return {std::nullopt, QStringLiteral("Не удалось открыть %1: %2").arg(path, why), detail};
}

TProjectReading SystemRefused(const QString &path, std::error_code error) {
    return Refused(path, SystemErrorReason(error), QString::fromLocal8Bit(error.message()));
}

} // namespace

QString WithProjectSuffix(const QString &path) {
    return path.endsWith(kProjectSuffix, Qt::CaseInsensitive) ? path : path + kProjectSuffix;
}

TProjectReading ReadProjectFile(const QString &path) {
    // Without blocking, so that a pipe under the name cannot hold the window.
    const int fd = open(Local(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemRefused(path, LastError());
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const std::error_code error = LastError();
        close(fd);
        return SystemRefused(path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return Refused(path, kNotAFile);
    }
    // One byte past the bound is enough for the reader to say the file is too large.
    std::string text;
    char buffer[65536];
    while (text.size() <= kalvera::kLargestProjectBytes) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const std::error_code error = LastError();
            close(fd);
            return SystemRefused(path, error);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    auto outcome = kalvera::ReadProject(text);
    if (auto *error = std::get_if<kalvera::TProjectError>(&outcome))
        return {std::nullopt, QString::fromStdString(error->Message), path};
    return {std::get<kalvera::TProject>(std::move(outcome)), {}, {}};
}

bool SaveProjectFile(const kalvera::TProject &project, const QString &path, QString &error,
                     QString &detail) {
    const std::string local = Local(path);
    std::error_code failure;
    QString why;
    struct stat info {};
    if (stat(local.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        why = kNotAFile;
    } else if ((failure = ReplaceFile(local, kalvera::WriteProject(project)))) {
        if (failure == std::errc::too_many_links) {
            why = QStringLiteral("у файла есть и другие имена (жесткие ссылки), а новый файл под "
                                 "этим именем разошелся бы с ними; сохраните проект под другим "
                                 "именем");
        } else {
            why = SystemErrorReason(failure);
            detail = QString::fromLocal8Bit(failure.message());
        }
    } else {
        return true;
    }
    error = QStringLiteral("Не удалось сохранить %1: %2").arg(path, why);
    return false;
}
