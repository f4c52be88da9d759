#include "batch/sheet_directory.h"

#include "batch/batch_errors.h"
#include "batch/cell_decoder.h"
#include "batch/file_kind.h"
#include "batch/interrupt_cleanup.h"
#include "report/shown_text.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvera::batch {

namespace {

constexpr std::string_view kPartialSuffix = ".partial-";
constexpr int kTemporaryAttempts = 100;

std::string Reason(int error) {
    return std::strerror(error);
}

bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// Six random letters and digits after "<name>.partial-".
void FillRandom(std::string &temporary, std::size_t from) {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        for (unsigned char &byte : random)
            byte = static_cast<unsigned char>(std::rand());
    for (std::size_t i = 0; i < sizeof random; ++i)
        temporary[from + i] = kLetters[random[i] % kLetters.size()];
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

TSheetDirectory::TSheetDirectory(const std::string &path) : path_(path) {
    if (!IsValidUtf8(path))
        throw TOutputError("the name of the sheets folder is not valid UTF-8; name the folder in "
                           "the system's encoding");
    int error = 0;
    {
        const TCleanupSignalsHeld held;
        made_ = mkdir(path.c_str(), 0777) == 0;
        error = errno;
        if (made_ && !SetFolderToRemoveOnSignal(path.c_str())) {
            rmdir(path.c_str());
            made_ = false;
            throw TOutputError("the name of the sheets folder is too long: " + ShownText(path));
        }
    }
    if (!made_ && error != EEXIST)
        throw TOutputError("cannot make the sheets folder " + ShownText(path) + ": " +
                           Reason(error));
    try {
        OpenFolder();
    } catch (...) {
        // The folder made for the run goes with it.
        RemovePlaced();
        throw;
    }
}

void TSheetDirectory::OpenFolder() {
    const std::string &path = path_;
    // A folder made just now is opened without following a link, so that
    // nobody can swap it for one in between; a folder that was there is
    // taken wherever its path leads, once.
    fd_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (made_ ? O_NOFOLLOW : 0));
    if (fd_ < 0) {
        const int error = errno;
        struct stat link {};
        struct stat target {};
        if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
            stat(path.c_str(), &target) != 0)
            throw TOutputError("the sheets folder " + ShownText(path) +
                               " is a symbolic link to nothing (" + Reason(errno) + ")");
        if (error == ENOTDIR)
            throw TOutputError("the sheets folder " + ShownText(path) + " is no folder");
        throw TOutputError("cannot open the sheets folder " + ShownText(path) + ": " +
                           Reason(error));
    }
    struct stat folder {};
    if (fstat(fd_, &folder) != 0) {
        const int error = errno;
        close(fd_);
        fd_ = -1;
        throw TOutputError("cannot look at the sheets folder " + ShownText(path) + ": " +
                           Reason(error));
    }
    if (folder.st_uid != geteuid())
        warnings_.push_back("the sheets folder " + ShownText(path) +
                            " belongs to another user (uid " + std::to_string(folder.st_uid) +
                            "), who can change or remove the sheets once they are written");
    if ((folder.st_mode & S_IWOTH) != 0 && (folder.st_mode & S_ISVTX) == 0)
        warnings_.push_back("anyone can rename or remove the sheets in " + ShownText(path) +
                            ": it is writable by all users and has no sticky bit");
}

TSheetDirectory::~TSheetDirectory() {
    if (made_) {
        const TCleanupSignalsHeld held;
        SetFolderToRemoveOnSignal(nullptr);
    }
    if (fd_ >= 0)
        close(fd_);
}

std::string TSheetDirectory::Shown(std::string_view name) const {
    std::string shown = ShownText(path_);
    if (!shown.ends_with('/'))
        shown += '/';
    return shown + ShownText(name);
}

void TSheetDirectory::Protect(int fd, std::string_view role) {
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        protected_.push_back({status.st_dev, status.st_ino, std::string(role)});
}

void TSheetDirectory::ReserveOutput(const std::string &path) {
    if (path.empty())
        return;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat theirs {};
    struct stat ours {};
    if (fstat(fd, &theirs) == 0 && fstat(fd_, &ours) == 0 && theirs.st_dev == ours.st_dev &&
        theirs.st_ino == ours.st_ino)
        reserved_ = slash == std::string::npos ? path : path.substr(slash + 1);
    close(fd);
}

void TSheetDirectory::Check(const std::string &name, bool replace) const {
    if (!reserved_.empty() && FoldedEqual(name, reserved_))
        throw TOutputError(Shown(name) + " is where -o writes the table; no sheet takes its name");
    struct stat status {};
    if (fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        throw TOutputError("cannot look at " + Shown(name) + ": " + Reason(errno));
    }
    if (!S_ISREG(status.st_mode))
        throw TOutputError(Shown(name) + " is " + KindOf(status.st_mode) +
                           "; no sheet is written in its place");
    for (const TProtected &file : protected_)
        if (file.Device == status.st_dev && file.Inode == status.st_ino)
            throw TOutputError(Shown(name) + " is " + file.Role + "; no sheet replaces it");
    if (!replace)
        throw TOutputError(Shown(name) + " already exists and was not written by this run; "
                                         "--overwrite-sheets replaces such files");
}

void TSheetDirectory::Place(const std::string &name, std::string_view bytes, bool replace) {
    Check(name, replace);
    // Every allocation comes first: once the temporary file exists, a
    // failure removes it before anything is thrown.
    placed_.reserve(placed_.size() + 1);
    TPlaced placed{name};
    std::string temporary = name + std::string(kPartialSuffix) + "XXXXXX";
    const std::size_t randomFrom = temporary.size() - 6;

    int fd = -1;
    {
        const TCleanupSignalsHeld held;
        for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
            FillRandom(temporary, randomFrom);
            fd = openat(fd_, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd >= 0)
            SetSheetToRemoveOnSignal(fd_, temporary.c_str());
    }
    if (fd < 0)
        throw TOutputError("cannot create a file in the sheets folder for " + Shown(name) + ": " +
                           Reason(errno));

    struct stat written {};
    const bool whole = WriteAll(fd, bytes) && fsync(fd) == 0 && fstat(fd, &written) == 0;
    int error = errno;
    const bool closed = close(fd) == 0;
    if (whole && !closed)
        error = errno;
    bool renamed = false;
    bool linked = false; // the temporary name stays beside the sheet's
    if (whole && closed) {
        const TCleanupSignalsHeld held;
        if (replace) {
            renamed = renameat(fd_, temporary.c_str(), fd_, name.c_str()) == 0;
        } else {
            renamed = renameat2(fd_, temporary.c_str(), fd_, name.c_str(), RENAME_NOREPLACE) == 0;
            // A file system without the flag: a hard link fails just the same
            // when the name is taken.
            if (!renamed && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP))
                renamed = linked = linkat(fd_, temporary.c_str(), fd_, name.c_str(), 0) == 0;
        }
        error = errno;
        if (!renamed || linked)
            unlinkat(fd_, temporary.c_str(), 0);
        SetSheetToRemoveOnSignal(-1, nullptr);
    } else {
        const TCleanupSignalsHeld held;
        unlinkat(fd_, temporary.c_str(), 0);
        SetSheetToRemoveOnSignal(-1, nullptr);
    }
    if (!renamed) {
        if (error == EEXIST)
            throw TOutputError(Shown(name) +
                               " appeared while its sheet was written; it is left as it is");
        throw TOutputError("cannot write " + Shown(name) + ": " + Reason(error));
    }
    placed.Device = written.st_dev;
    placed.Inode = written.st_ino;
    placed_.push_back(std::move(placed));
}

void TSheetDirectory::Sync() {
    if (fsync(fd_) != 0 && errno != EINVAL)
        throw TOutputError("cannot write the sheets folder " + ShownText(path_) + ": " +
                           Reason(errno));
}

void TSheetDirectory::RemovePlaced() noexcept {
    for (const TPlaced &sheet : placed_) {
        struct stat status {};
        if (fstatat(fd_, sheet.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            status.st_dev == sheet.Device && status.st_ino == sheet.Inode)
            unlinkat(fd_, sheet.Name.c_str(), 0);
    }
    placed_.clear();
    // rmdir removes only an empty folder, and never follows a link.
    if (made_) {
        const TCleanupSignalsHeld held;
        rmdir(path_.c_str());
        SetFolderToRemoveOnSignal(nullptr);
    }
    made_ = false;
}

} // namespace kalvera::batch
