#include "ui/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using TKind = TSettingsFile::TKind;

// Symbolic links followed one after another before giving up, as the
// system's own limit (ELOOP) does.
constexpr int kLinkHops = 40;

struct TFound {
    TSettingsFile File;
    struct stat Status {}; // of File.Target, when it is a regular file
};

TFound Failed(int error) {
    TFound found;
    found.File.Kind = TKind::Failed;
    found.File.Error = {error, std::generic_category()};
    return found;
}

std::string FolderOf(const std::string &path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

TKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return TKind::Regular;
    if (S_ISDIR(mode))
        return TKind::Folder;
    if (S_ISFIFO(mode))
        return TKind::Pipe;
    if (S_ISSOCK(mode))
        return TKind::Socket;
    return TKind::Device;
}

// A folder of the user's that no one else may put an entry into (a sticky
// folder lets no one replace another's entry).
bool SafeFolder(const struct stat &folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == geteuid() &&
           ((folder.st_mode & S_IWOTH) == 0 || (folder.st_mode & S_ISVTX) != 0);
}

// Where `path` leads, each link on the way the user's own: a link of anyone
// else's could send the replacement to any file of the user's.
TFound Follow(const std::string &path) {
    TFound found;
    found.File.Target = path;
    for (int hop = 0;; ++hop) {
        struct stat link {};
        if (lstat(found.File.Target.c_str(), &link) != 0) {
            if (errno != ENOENT)
                return Failed(errno);
            found.File.Kind = found.File.ThroughLink ? TKind::LinkToNothing : TKind::Absent;
            return found;
        }
        if (!S_ISLNK(link.st_mode)) {
            found.Status = link;
            found.File.Kind = KindOf(link.st_mode);
            return found;
        }
        if (link.st_uid != geteuid()) {
            found.File.Kind = TKind::ForeignLink;
            return found;
        }
        if (hop == kLinkHops)
            return Failed(ELOOP);
        std::vector<char> text(PATH_MAX + 1);
        const ssize_t length = readlink(found.File.Target.c_str(), text.data(), PATH_MAX);
        if (length < 0)
            return Failed(errno);
        const std::string to(text.data(), static_cast<std::size_t>(length));
        found.File.Target = to.starts_with('/') ? to : FolderOf(found.File.Target) + "/" + to;
        found.File.ThroughLink = true;
    }
}

// What stands at `path`, judged without opening anything.
TFound Inspect(const std::string &path) {
    TFound found = Follow(path);
    TSettingsFile &file = found.File;
    if (file.Kind != TKind::Regular && file.Kind != TKind::Absent)
        return found;
    if (file.Kind == TKind::Regular && found.Status.st_uid != geteuid()) {
        file.Kind = TKind::ForeignFile;
        return found;
    }
    struct stat folder {};
    if (stat(FolderOf(file.Target).c_str(), &folder) != 0) {
        // A folder still to be made is made safe; any other failure is told.
        if (errno != ENOENT || file.Kind != TKind::Absent)
            return Failed(errno);
        return found;
    }
    if (!SafeFolder(folder))
        file.Kind = TKind::UnsafeFolder;
    else if (file.Kind == TKind::Regular &&
             static_cast<std::size_t>(found.Status.st_size) > kSettingsFileLimit)
        file.Kind = TKind::TooLarge;
    return found;
}

// The bytes of the regular file `found` names, opened so that nothing can
// block and checked to be that very file.
void ReadInto(TFound &found) {
    const int fd =
        open(found.File.Target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        found = Failed(errno);
        found.File.WhileReading = true;
        return;
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != found.Status.st_dev || opened.st_ino != found.Status.st_ino) {
        close(fd);
        found = Failed(ESTALE); // replaced between the look and the open
        return;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            close(fd);
            found = Failed(error);
            found.File.WhileReading = true;
            return;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kSettingsFileLimit) {
            found.File.Kind = TKind::TooLarge;
            break;
        }
    }
    close(fd);
    if (found.File.Kind == TKind::Regular)
        found.File.Bytes = std::move(bytes);
}

// The folders of `path` that are missing, made for the user alone.
int MakeFolders(const std::string &path) {
    const std::string folder = FolderOf(path);
    struct stat existing {};
    if (folder == "/" || folder == "." || stat(folder.c_str(), &existing) == 0)
        return 0;
    if (const int error = MakeFolders(folder))
        return error;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return wrote < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}

bool SameFile(const TFound &a, const TFound &b) {
    if (a.File.Kind != b.File.Kind || a.File.Target != b.File.Target)
        return false;
    return a.File.Kind != TKind::Regular ||
           (a.Status.st_dev == b.Status.st_dev && a.Status.st_ino == b.Status.st_ino);
}

} // namespace

TSettingsFile ReadSettingsFile(const std::string &path) {
    TFound found = Inspect(path);
    if (found.File.Kind == TKind::Regular)
        ReadInto(found);
    return found.File;
}

TSettingsFile WriteSettingsFile(const std::string &path, std::string_view bytes) {
    TFound found = Inspect(path);
    if (found.File.Kind == TKind::Absent) {
        if (const int error = MakeFolders(found.File.Target))
            return Failed(error).File;
        found = Inspect(path);
    }
    if (!found.File.Usable())
        return found.File;
    std::string temporary = FolderOf(found.File.Target) + "/.kalvera.conf-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failed(errno).File;
    int error = WriteAll(fd, bytes);
    const mode_t mode =
        found.File.Kind == TKind::Regular ? (found.Status.st_mode & 0777) : mode_t{0600};
    if (error == 0 && fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    // Looked at again just before the rename: what stands there now must be
    // what the replacement was made for.
    const TFound again = Inspect(path);
    if (error == 0 && !SameFile(found, again)) {
        unlink(temporary.c_str());
        return again.File.Usable() ? Failed(ESTALE).File : again.File;
    }
    if (error == 0 && rename(temporary.c_str(), found.File.Target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Failed(error).File;
    }
    found.File.Kind = TKind::Regular;
    return found.File;
}
