/*
 * Close-on-exec is set by the open itself, not afterwards.
 */
#include "batch/input_file.h"

#include <fcntl.h>

namespace kalvera::batch {

int OpenInputFile(const std::string &path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace kalvera::batch
