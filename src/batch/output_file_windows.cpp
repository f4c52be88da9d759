#include "batch/output_file.h"

#include "batch/batch_errors.h"
#include "batch/interrupt_cleanup.h"
#include "batch/temporary_suffix_windows.h"
#include "batch/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <string>

// On Windows the finished table replaces the file by MoveFileEx, which puts
// the new file in place of the old one at once; a file that is a link is
// replaced itself, and the new file has the folder's default access rights.

namespace kalvera::batch {

namespace {

TOutputError SystemError(const std::string &what, const std::string &path, DWORD error) {
    return TOutputError("cannot " + what + " " + path + ": " + SystemMessage(error));
}

// Refuses a folder, which -o must not replace.
void RefuseFolder(const std::string &path) {
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw TOutputError(path + " is a folder; -o writes only a regular file, which it "
                                  "replaces whole");
}

// Refuses the existing file at `path` when it is the input table (open as
// `inputFd`), or when it has other names that replacing this one would leave
// with the old table.
void RefuseToReplace(const std::string &path, int inputFd) {
    const HANDLE file = CreateFileW(WideText(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION existing{};
    const bool known = GetFileInformationByHandle(file, &existing) != 0;
    CloseHandle(file);
    if (!known)
        return;
    BY_HANDLE_FILE_INFORMATION input{};
    const auto inputHandle = reinterpret_cast<HANDLE>(_get_osfhandle(inputFd));
    if (inputFd >= 0 && inputHandle != INVALID_HANDLE_VALUE &&
        GetFileType(inputHandle) == FILE_TYPE_DISK &&
        GetFileInformationByHandle(inputHandle, &input) != 0 &&
        input.dwVolumeSerialNumber == existing.dwVolumeSerialNumber &&
        input.nFileIndexHigh == existing.nFileIndexHigh &&
        input.nFileIndexLow == existing.nFileIndexLow)
        throw TOutputError(path + " — это входная таблица; -o не записывает результаты поверх "
                                  "неё, назовите другой файл");
    if (existing.nNumberOfLinks > 1)
        throw TOutputError("у файла " + path + " есть другие имена (жёстких ссылок: " +
                           std::to_string(existing.nNumberOfLinks) +
                           "); -o заменил бы только это имя, а под остальными осталась бы "
                           "старая таблица, — назовите другой файл или удалите лишние ссылки");
}

} // namespace

TOutputFile::TOutputFile() = default;

TOutputFile::TOutputFile(const std::string &path, int inputFd)
    : path_(path), target_(path), inputFd_(inputFd) {
    RefuseFolder(target_);
    RefuseToReplace(target_, inputFd_);
    const TCleanupSignalsHeld held;
    for (int attempt = 0;; ++attempt) {
        const std::string candidate = target_ + ".partial-" + TemporarySuffix();
        // Delete sharing lets the console control handler remove the file
        // while it is still open here.
        const HANDLE handle =
            CreateFileW(WideText(candidate).c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS && attempt < 100)
                continue;
            throw SystemError("create a file beside", path_, error);
        }
        fd_ = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDWR | _O_BINARY);
        if (fd_ < 0) {
            CloseHandle(handle);
            DeleteFileW(WideText(candidate).c_str());
            throw TOutputError("cannot create a file beside " + path_);
        }
        temporaryPath_ = candidate;
        break;
    }
    SetFileToRemoveOnSignal(temporaryPath_.c_str());
}

TOutputFile::~TOutputFile() {
    Discard();
}

void TOutputFile::Commit() {
    if (temporaryPath_.empty())
        return;
    if (_commit(fd_) != 0)
        throw SystemError("write", temporaryPath_, GetLastError());
    const int fd = fd_;
    fd_ = -1;
    if (_close(fd) != 0)
        throw SystemError("write", temporaryPath_, GetLastError());
    // Something may have taken the name while the table was written.
    RefuseFolder(target_);
    RefuseToReplace(target_, inputFd_);
    const TCleanupSignalsHeld held;
    if (MoveFileExW(WideText(temporaryPath_).c_str(), WideText(target_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        throw SystemError("rename the finished table to", path_, GetLastError());
    temporaryPath_.clear();
    SetFileToRemoveOnSignal(nullptr);
}

void TOutputFile::Discard() {
    if (temporaryPath_.empty())
        return;
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
    const TCleanupSignalsHeld held;
    DeleteFileW(WideText(temporaryPath_).c_str());
    temporaryPath_.clear();
    SetFileToRemoveOnSignal(nullptr);
}

} // namespace kalvera::batch
