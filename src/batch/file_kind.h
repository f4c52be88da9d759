// What a file that is not a regular one is, as a refusal names it (POSIX):
// -o and --sheets write only regular files and say what stands in the way.
//
//   KindOf(S_IFDIR) -> "a folder"     KindOf(S_IFIFO) -> "a FIFO"
#pragma once

#include <sys/types.h>

#include <string>

namespace kalvera::batch {

std::string KindOf(mode_t mode);

} // namespace kalvera::batch
