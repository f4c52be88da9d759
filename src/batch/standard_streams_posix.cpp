#include "batch/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kalvera::batch {

namespace {

// True when `fd` was closed; it then holds /dev/null, opened with `flags`.
bool FillIfClosed(int fd, int flags) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    // The lowest free number is `fd` itself, as every lower one is open.
    const int opened = open("/dev/null", flags);
    if (opened >= 0 && opened != fd)
        close(opened);
    return true;
}

} // namespace

TStandardStreams HoldStandardStreams() {
    TStandardStreams streams;
    streams.InputClosed = FillIfClosed(STDIN_FILENO, O_RDONLY);
    streams.OutputClosed = FillIfClosed(STDOUT_FILENO, O_WRONLY);
    streams.ErrorClosed = FillIfClosed(STDERR_FILENO, O_WRONLY);
    return streams;
}

} // namespace kalvera::batch
