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
        throw TOutputError(path + " is a directory; -o writes only a regular file, which it "
                                  "replaces whole");
}

} // namespace

TOutputFile::TOutputFile() = default;

TOutputFile::TOutputFile(const std::string &path) : path_(path), target_(path) {
    RefuseFolder(target_);
    const TCleanupSignalsHeld held;
    for (int attempt = 0;; ++attempt) {
        const std::string candidate = target_ + ".partial-" + TemporarySuffix();
        // Delete sharing lets the console control handler remove the file
        // while it is still open here.
        const HANDLE handle =
            CreateFileW(WideText(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS && attempt < 100)
                continue;
            throw SystemError("create a file beside", path_, error);
        }
        fd_ = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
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
