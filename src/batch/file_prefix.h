// Bytes put before what a file already holds, for a byte-order mark that is
// known to be wanted only once the table has been written: the file's bytes
// are moved up in blocks from its end, then the prefix is written at its
// start. Only for a file the program made, open for reading and writing,
// written from its start (the -o file's temporary one).
#pragma once

#include <string_view>

namespace kalvera::batch {

// Puts `prefix` before the file's bytes and leaves the offset at the end.
// Throws TOutputError.
void PrependToFile(int fd, std::string_view prefix);

} // namespace kalvera::batch
