#include "batch/file_prefix.h"

#include "batch/batch_errors.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kalvera::batch {

namespace {

constexpr std::int64_t kBlock = 1 << 20;

[[noreturn]] void Fail() {
    throw TOutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

void SeekTo(int fd, std::int64_t at) {
    if (_lseeki64(fd, at, SEEK_SET) != at)
        Fail();
}

} // namespace

void PrependToFile(int fd, std::string_view prefix) {
    const std::int64_t size = _lseeki64(fd, 0, SEEK_END);
    if (size < 0)
        Fail();
    const auto shift = static_cast<std::int64_t>(prefix.size());
    std::vector<char> block(static_cast<std::size_t>(kBlock));
    // From the end, so that no block overwrites bytes not yet moved.
    for (std::int64_t end = size; end > 0;) {
        const std::int64_t length = std::min(end, kBlock);
        end -= length;
        SeekTo(fd, end);
        if (_read(fd, block.data(), static_cast<unsigned>(length)) != length)
            Fail();
        SeekTo(fd, end + shift);
        if (_write(fd, block.data(), static_cast<unsigned>(length)) != length)
            Fail();
    }
    SeekTo(fd, 0);
    if (_write(fd, prefix.data(), static_cast<unsigned>(prefix.size())) != shift)
        Fail();
    if (_lseeki64(fd, 0, SEEK_END) < 0)
        Fail();
}

} // namespace kalvera::batch
