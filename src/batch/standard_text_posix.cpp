#include "batch/standard_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvera::batch {

std::string WriteStandardText(TStandardStream stream, std::string_view text) {
    const int fd = stream == TStandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!text.empty()) {
        const ssize_t wrote = write(fd, text.data(), text.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return std::strerror(wrote < 0 ? errno : EIO);
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return {};
}

} // namespace kalvera::batch
