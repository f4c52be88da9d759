#include "batch/output_file.h"

#include "batch/csv_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace kalvera::batch {

namespace {

// The temporary file's name, for the signal handler: it may call only
// async-signal-safe functions, so the name lives in a plain array.
std::array<char, PATH_MAX> gTemporaryPath{};

constexpr std::array kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndDie(int signal) {
    if (gTemporaryPath[0] != '\0')
        unlink(gTemporaryPath.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void SetCleanup(bool on) {
    for (int signal : kCleanupSignals)
        std::signal(signal, on ? RemoveTemporaryAndDie : SIG_DFL);
}

TOutputError SystemError(const std::string &what, const std::string &path) {
    return TOutputError("cannot " + what + " " + path + ": " + std::strerror(errno));
}

} // namespace

TOutputFile::TOutputFile() = default;

TOutputFile::TOutputFile(const std::string &path) : path_(path) {
    std::string pattern = path + ".partial-XXXXXX";
    if (pattern.size() >= gTemporaryPath.size())
        throw TOutputError("the output file name is too long: " + path);
    pattern.copy(gTemporaryPath.data(), pattern.size());
    gTemporaryPath[pattern.size()] = '\0';
    SetCleanup(true);
    fd_ = mkstemp(gTemporaryPath.data());
    if (fd_ < 0) {
        gTemporaryPath[0] = '\0';
        SetCleanup(false);
        throw SystemError("create a file beside", path);
    }
    temporaryPath_ = gTemporaryPath.data();
}

TOutputFile::~TOutputFile() {
    Discard();
}

void TOutputFile::Commit() {
    if (temporaryPath_.empty())
        return;
    // mkstemp makes the file private; the table gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd_, 0666 & ~mask) != 0 || fsync(fd_) != 0)
        throw SystemError("write", temporaryPath_);
    if (close(fd_) != 0) {
        fd_ = -1;
        throw SystemError("write", temporaryPath_);
    }
    fd_ = -1;
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0)
        throw SystemError("rename the finished table to", path_);
    temporaryPath_.clear();
    gTemporaryPath[0] = '\0';
    SetCleanup(false);
}

void TOutputFile::Discard() {
    if (temporaryPath_.empty())
        return;
    if (fd_ >= 0)
        close(fd_);
    unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    gTemporaryPath[0] = '\0';
    SetCleanup(false);
}

} // namespace kalvera::batch
