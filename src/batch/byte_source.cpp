#include "batch/byte_source.h"

#include "batch/batch_errors.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kalvera::batch {

std::size_t TDescriptorSource::Read(char *buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = read(fd_, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw TInputError(std::string("cannot read the input: ") + std::strerror(errno));
    }
}

} // namespace kalvera::batch
