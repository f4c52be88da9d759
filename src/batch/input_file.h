// Opens the input table's file for reading as a descriptor that no child
// process inherits; the name is UTF-8 on every platform.
#pragma once

#include <string>

namespace kalvera::batch {

// The descriptor, or -1 with errno set.
int OpenInputFile(const std::string &path);

} // namespace kalvera::batch
