#include "sheet/file_replacement.h"

#include "sheet/removal_on_signal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The file a symbolic link leads to, so that replacing it keeps the link; the
// path itself when it is no link, or a link to nothing yet.
std::string Destination(const std::string &path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A short name, so that a long target name fails at the rename, named by
// what the user asked for, rather than at the temporary file.
std::string TemporaryName(const std::string &destination, std::mt19937 &random) {
    const auto slash = destination.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : destination.substr(0, slash + 1);
    return folder + ".kalvera-" + std::to_string(random() % 1'000'000'000u) + ".tmp";
}

// A new file, created for writing only by this call, removed should a
// signal end the program before the replacement is done.
int CreateTemporary(const std::string &destination, std::string &temporary,
                    TRemovalOnSignal &removal) {
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(destination, random);
        // 0666 less the umask, as any new file of the user's.
        const int fd = removal.Create(temporary);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return LastError();
        if (wrote == 0) // never for a regular file, but it must not loop
            return std::make_error_code(std::errc::io_error);
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return {};
}

// Writes and flushes the new file. The replaced file's owner and group are
// carried over where the program may set them (as root, or a group the user
// belongs to), so that saving over another user's sheet as root leaves it
// theirs; then its read, write and run bits, so that the path never has
// other ones. Set-user-ID, set-group-ID and sticky bits are not: a file the
// user writes anew must not inherit another program's privileges.
std::error_code Fill(int fd, const std::string &destination, std::string_view bytes) {
    if (const std::error_code error = WriteAll(fd, bytes))
        return error;
    struct stat old {};
    if (stat(destination.c_str(), &old) == 0) {
        // The group alone where the owner may not be set; where neither may
        // be, the file stays the user's own, as any new file is.
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            [[maybe_unused]] const bool kept = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                               fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
        }
        if (fchmod(fd, old.st_mode & 0777) != 0)
            return LastError();
    }
    if (fsync(fd) != 0)
        return LastError();
    return {};
}

// A file with more than one name: a new file renamed over one of them would
// leave the others on the old contents, silently.
bool HasOtherNames(const std::string &destination) {
    struct stat old {};
    return stat(destination.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink > 1;
}

} // namespace

std::error_code ReplaceFile(const std::string &path, std::string_view bytes) {
    const std::string destination = Destination(path);
    if (HasOtherNames(destination))
        return std::make_error_code(std::errc::too_many_links);
    TRemovalOnSignal removal;
    std::string temporary;
    const int fd = CreateTemporary(destination, temporary, removal);
    if (fd < 0)
        return LastError();
    std::error_code error = Fill(fd, destination, bytes);
    // A failed close may be the first word of a failed write (NFS, quotas).
    if (close(fd) != 0 && !error)
        error = LastError();
    // Looked at again: a name added while the sheet was written counts too.
    if (!error && HasOtherNames(destination))
        error = std::make_error_code(std::errc::too_many_links);
    removal.Finish([&] {
        if (!error && rename(temporary.c_str(), destination.c_str()) != 0)
            error = LastError();
        if (error)
            unlink(temporary.c_str());
        return 0;
    });
    return error;
}
