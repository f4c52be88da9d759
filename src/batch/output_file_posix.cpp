#include "batch/output_file.h"

#include "batch/batch_errors.h"
#include "batch/file_kind.h"
#include "batch/interrupt_cleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kalvera::batch {

namespace {

constexpr std::string_view kPartialSuffix = ".partial-XXXXXX";
constexpr std::size_t kLongestName = 255; // bytes of one path component
constexpr int kMostLinks = 40;            // as the kernel allows when it follows them

TOutputError SystemError(const std::string &what, const std::string &path) {
    return TOutputError("cannot " + what + " " + path + ": " + std::strerror(errno));
}

std::string DirectoryPart(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with every symbolic link of its last part followed; the file it
// ends at may not exist yet.
std::string FollowLinks(const std::string &path) {
    std::string current = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::vector<char> target(static_cast<std::size_t>(status.st_size) + 1);
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            throw SystemError("follow the link", current);
        const std::string named(target.data(), static_cast<std::size_t>(length));
        current = named.starts_with('/') ? named : DirectoryPart(current) + named;
    }
    errno = ELOOP;
    throw SystemError("follow the links of", path);
}

// "<dir>/<name>.partial-XXXXXX" within one path component's 255 bytes: a
// long name is cut, never inside a UTF-8 character.
std::string TemporaryPattern(const std::string &target) {
    const std::string directory = DirectoryPart(target);
    std::string name = target.substr(directory.size());
    if (name.size() + kPartialSuffix.size() > kLongestName) {
        std::size_t keep = kLongestName - kPartialSuffix.size();
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0U) == 0x80U)
            --keep;
        name.resize(keep);
    }
    return directory + name + std::string(kPartialSuffix);
}

// Refuses what -o must not replace; fills `status` when the file exists.
bool ExistingRegularFile(const std::string &target, const std::string &path, struct stat &status) {
    if (stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return false;
        throw SystemError("look at", path);
    }
    if (!S_ISREG(status.st_mode))
        throw TOutputError(path + " is " + KindOf(status.st_mode) +
                           "; -o writes only a regular file, which it replaces whole");
    return true;
}

// Refuses the existing file `status` when it is the input table, or when it
// has other names that a rename over this one would leave with the old
// table.
void RefuseToReplace(const struct stat &status, int inputFd, const std::string &path) {
    struct stat input {};
    if (inputFd >= 0 && fstat(inputFd, &input) == 0 && input.st_dev == status.st_dev &&
        input.st_ino == status.st_ino)
        throw TOutputError(path + " — это входная таблица; -o не записывает результаты поверх "
                                  "неё, назовите другой файл");
    if (status.st_nlink > 1)
        throw TOutputError("у файла " + path + " есть другие имена (жёстких ссылок: " +
                           std::to_string(status.st_nlink) +
                           "); -o заменил бы только это имя, а под остальными осталась бы "
                           "старая таблица, — назовите другой файл или удалите лишние ссылки");
}

} // namespace

TOutputFile::TOutputFile() = default;

TOutputFile::TOutputFile(const std::string &path, int inputFd)
    : path_(path), target_(FollowLinks(path)), inputFd_(inputFd) {
    struct stat status {};
    replacing_ = ExistingRegularFile(target_, path_, status);
    if (replacing_) {
        RefuseToReplace(status, inputFd_, path_);
        mode_ = status.st_mode & 07777;
        owner_ = status.st_uid;
        group_ = status.st_gid;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode_ = 0666 & ~mask;
    }

    std::string pattern = TemporaryPattern(target_);
    const TCleanupSignalsHeld held;
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0)
        throw SystemError("create a file beside", path_);
    temporaryPath_ = pattern;
    if (!SetFileToRemoveOnSignal(temporaryPath_.c_str())) {
        Discard();
        throw TOutputError("the output file name is too long: " + path_);
    }
}

TOutputFile::~TOutputFile() {
    Discard();
}

void TOutputFile::Commit() {
    if (temporaryPath_.empty())
        return;
    // The owner first: changing it clears the set-user-ID bits. Root gives
    // the file back to its owner and group; another user can give it only a
    // group of their own, and keeps the old one's group when it is such.
    if (replacing_ && geteuid() == 0 && fchown(fd_, owner_, group_) != 0)
        throw SystemError("give the owner of", path_);
    if (replacing_ && geteuid() != 0 && group_ != getegid() &&
        fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
        // Not a group of this user's: the file takes the user's own.
    }
    // mkstemp makes the file private.
    if (fchmod(fd_, mode_) != 0 || fsync(fd_) != 0)
        throw SystemError("write", temporaryPath_);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0)
        throw SystemError("write", temporaryPath_);
    // Something may have taken the name while the table was written.
    struct stat status {};
    if (ExistingRegularFile(target_, path_, status))
        RefuseToReplace(status, inputFd_, path_);
    const TCleanupSignalsHeld held;
    if (std::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        throw SystemError("rename the finished table to", path_);
    temporaryPath_.clear();
    SetFileToRemoveOnSignal(nullptr);
}

void TOutputFile::Discard() {
    if (temporaryPath_.empty())
        return;
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    const TCleanupSignalsHeld held;
    unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    SetFileToRemoveOnSignal(nullptr);
}

} // namespace kalvera::batch
