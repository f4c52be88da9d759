#include "batch/file_prefix.h"

#include "batch/batch_errors.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace kalvera::batch {

namespace {

constexpr std::size_t kBlock = 1 << 20;

[[noreturn]] void Fail() {
    throw TOutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

void WriteAllAt(int fd, const char *bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t wrote = pwrite(fd, bytes, size, at);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            Fail();
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
        at += wrote;
    }
}

void ReadAllAt(int fd, char *bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            Fail();
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
        at += got;
    }
}

} // namespace

void PrependToFile(int fd, std::string_view prefix) {
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0)
        Fail();
    const auto shift = static_cast<off_t>(prefix.size());
    std::vector<char> block(kBlock);
    // From the end, so that no block overwrites bytes not yet moved.
    for (off_t end = size; end > 0;) {
        const auto length = static_cast<std::size_t>(std::min<off_t>(end, kBlock));
        end -= static_cast<off_t>(length);
        ReadAllAt(fd, block.data(), length, end);
        WriteAllAt(fd, block.data(), length, end + shift);
    }
    WriteAllAt(fd, prefix.data(), prefix.size(), 0);
    if (lseek(fd, 0, SEEK_END) < 0)
        Fail();
}

} // namespace kalvera::batch
