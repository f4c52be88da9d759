/*
 * Binary mode keeps CR LF pairs and Ctrl+Z bytes as the file holds them.
 */
#include "batch/input_file.h"

#include "batch/windows_text.h"

#include <fcntl.h>
#include <io.h>

namespace kalvera::batch {

int OpenInputFile(const std::string &path) {
    return _wopen(WideText(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

} // namespace kalvera::batch
