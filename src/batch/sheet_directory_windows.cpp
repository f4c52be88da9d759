#include "batch/sheet_directory.h"

#include "batch/batch_errors.h"
#include "batch/cell_decoder.h"
#include "batch/interrupt_cleanup.h"
#include "batch/temporary_suffix_windows.h"
#include "batch/windows_text.h"
#include "report/shown_text.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

// Windows has no calls relative to a folder's handle in its documented API.
// The folder is held open without delete sharing for the whole run instead,
// so that nobody can rename, remove or replace it while sheets are written;
// a sheet's temporary file is created new (CREATE_NEW) without following a
// reparse point, and MoveFileEx puts it in place, replacing nothing unless
// asked (and then only the entry itself).

namespace kalvera::batch {

namespace {

struct TFileId {
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
};

bool IdOf(HANDLE file, TFileId &id) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return false;
    id.Device = info.dwVolumeSerialNumber;
    id.Inode = (std::uint64_t{info.nFileIndexHigh} << 32U) | info.nFileIndexLow;
    return true;
}

// The identity of the file at `path` itself, a link not followed.
bool IdAt(const wchar_t *path, TFileId &id) {
    HANDLE file = CreateFileW(
        path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = IdOf(file, id);
    CloseHandle(file);
    return known;
}

} // namespace

TSheetDirectory::TSheetDirectory(const std::string &path) : path_(path) {
    if (!IsValidUtf8(path))
        throw TOutputError("the name of the sheets folder is not valid UTF-8; name the folder in "
                           "the system's encoding");
    const std::wstring wide = WideText(path);
    made_ = CreateDirectoryW(wide.c_str(), nullptr) != 0;
    if (!made_ && GetLastError() != ERROR_ALREADY_EXISTS)
        throw TOutputError("cannot make the sheets folder " + ShownText(path) + ": " +
                           SystemMessage(GetLastError()));
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throw TOutputError("the sheets folder " + ShownText(path) + " is no folder");
    HANDLE folder =
        CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        throw TOutputError("cannot open the sheets folder " + ShownText(path) + ": " +
                           SystemMessage(GetLastError()));
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(folder), 0);
    if (fd_ < 0)
        CloseHandle(folder);
}

TSheetDirectory::~TSheetDirectory() {
    if (fd_ >= 0)
        _close(fd_);
}

std::string TSheetDirectory::Shown(std::string_view name) const {
    std::string shown = ShownText(path_);
    if (!shown.ends_with('/') && !shown.ends_with('\\'))
        shown += '\\';
    return shown + ShownText(name);
}

void TSheetDirectory::Protect(int fd, std::string_view role) {
    TFileId id;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (fd >= 0 && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
        IdOf(handle, id))
        protected_.push_back({id.Device, id.Inode, std::string(role)});
}

void TSheetDirectory::ReserveOutput(const std::string &path) {
    if (path.empty())
        return;
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    TFileId theirs;
    TFileId ours;
    if (IdAt(WideText(folder).c_str(), theirs) && IdAt(WideText(path_).c_str(), ours) &&
        theirs.Device == ours.Device && theirs.Inode == ours.Inode)
        reserved_ = slash == std::string::npos ? path : path.substr(slash + 1);
}

void TSheetDirectory::Check(const std::string &name, bool replace) const {
    if (!reserved_.empty() &&
        CompareStringOrdinal(WideText(name).c_str(), -1, WideText(reserved_).c_str(), -1, TRUE) ==
            CSTR_EQUAL)
        throw TOutputError(Shown(name) + " is where -o writes the table; no sheet takes its name");
    const std::wstring at = WideText(path_ + "\\" + name);
    const DWORD attributes = GetFileAttributesW(at.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return;
        throw TOutputError("cannot look at " + Shown(name) + ": " + SystemMessage(error));
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        throw TOutputError(Shown(name) + " is a symbolic link; no sheet is written in its place");
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw TOutputError(Shown(name) + " is a folder; no sheet is written in its place");
    TFileId id;
    if (IdAt(at.c_str(), id))
        for (const TProtected &file : protected_)
            if (file.Device == id.Device && file.Inode == id.Inode)
                throw TOutputError(Shown(name) + " is " + file.Role + "; no sheet replaces it");
    if (!replace)
        throw TOutputError(Shown(name) + " already exists and was not written by this run; "
                                         "--overwrite-sheets replaces such files");
}

void TSheetDirectory::Place(const std::string &name, std::string_view bytes, bool replace) {
    Check(name, replace);
    placed_.reserve(placed_.size() + 1);
    // The whole path, so that RemovePlaced need not build it.
    TPlaced placed{path_ + "\\" + name};
    const std::wstring target = WideText(path_ + "\\" + name);
    std::string temporary;
    std::wstring wideTemporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path_ + "\\" + name + ".partial-" + TemporarySuffix();
        wideTemporary = WideText(temporary);
        const TCleanupSignalsHeld held;
        file =
            CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            SetSheetToRemoveOnSignal(-1, temporary.c_str());
        else if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        throw TOutputError("cannot create a file in the sheets folder for " + Shown(name) + ": " +
                           SystemMessage(GetLastError()));
    bool whole = true;
    for (std::string_view rest = bytes; whole && !rest.empty();) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1U << 20U));
        whole = WriteFile(file, rest.data(), chunk, &wrote, nullptr) != 0 && wrote > 0;
        rest.remove_prefix(wrote);
    }
    TFileId id;
    whole = whole && FlushFileBuffers(file) != 0 && IdOf(file, id);
    DWORD error = GetLastError();
    CloseHandle(file);
    bool moved = false;
    {
        const TCleanupSignalsHeld held;
        if (whole) {
            moved = MoveFileExW(wideTemporary.c_str(), target.c_str(),
                                MOVEFILE_WRITE_THROUGH |
                                    (replace ? MOVEFILE_REPLACE_EXISTING : 0)) != 0;
            error = GetLastError();
        }
        if (!moved)
            DeleteFileW(wideTemporary.c_str());
        SetSheetToRemoveOnSignal(-1, nullptr);
    }
    if (!moved) {
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw TOutputError(Shown(name) +
                               " appeared while its sheet was written; it is left as it is");
        throw TOutputError("cannot write " + Shown(name) + ": " + SystemMessage(error));
    }
    placed.Device = id.Device;
    placed.Inode = id.Inode;
    placed_.push_back(std::move(placed));
}

void TSheetDirectory::Sync() {}

void TSheetDirectory::RemovePlaced() noexcept {
    // Names are converted on the stack: nothing may be allocated here.
    wchar_t wide[MAX_PATH * 4] = {};
    for (const TPlaced &sheet : placed_) {
        TFileId id;
        if (MultiByteToWideChar(CP_UTF8, 0, sheet.Name.c_str(), -1, wide, MAX_PATH * 4) != 0 &&
            IdAt(wide, id) && id.Device == sheet.Device && id.Inode == sheet.Inode)
            DeleteFileW(wide);
    }
    placed_.clear();
    if (made_) {
        // The held handle keeps the folder from being removed.
        if (fd_ >= 0)
            _close(fd_);
        fd_ = -1;
        if (MultiByteToWideChar(CP_UTF8, 0, path_.c_str(), -1, wide, MAX_PATH * 4) != 0)
            RemoveDirectoryW(wide);
    }
    made_ = false;
}

} // namespace kalvera::batch
