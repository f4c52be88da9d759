/*
 * Two sources behind one call: one asks the system for bytes, the other cuts pieces off the front
 * of a view.
 */
#include "batch/byte_source.h"

#include "batch/batch_errors.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace kalvera::batch {

namespace {

// Windows' read() counts in an unsigned int; a read never asks for more.
constexpr std::size_t kMostPerRead = std::size_t{1} << 30U;

} // namespace

std::size_t TDescriptorSource::Read(char *buffer, std::size_t size) {
    for (;;) {
        const auto got = read(fd_, buffer, static_cast<unsigned>(std::min(size, kMostPerRead)));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // EINTR means a signal came before any byte did, so nothing is lost by asking again.
        if (errno != EINTR)
            throw TInputError(std::string("cannot read the input: ") + std::strerror(errno));
    }
}

std::size_t TMemorySource::Read(char *buffer, std::size_t size) {
    // With 10 bytes left, readSize_ 4 and size 8, successive calls give 4, 4, 2 and then 0, the
    // end.
    const std::size_t n = std::min({size, readSize_, bytes_.size()});
    bytes_.copy(buffer, n);
    bytes_.remove_prefix(n);
    return n;
}

} // namespace kalvera::batch
