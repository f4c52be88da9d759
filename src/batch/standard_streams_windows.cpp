#include "batch/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <initializer_list>

namespace kalvera::batch {

namespace {

// The C library keeps its three standard descriptors even when the program
// was started without the handles behind them (it reports -1 or -2 then).
bool FillIfClosed(int fd, int flags) {
    const std::intptr_t handle = _get_osfhandle(fd);
    if (handle != -1 && handle != -2)
        return false;
    const int opened = _open("NUL", flags);
    if (opened >= 0) {
        _dup2(opened, fd);
        _close(opened);
    }
    return true;
}

} // namespace

TStandardStreams HoldStandardStreams() {
    TStandardStreams streams;
    streams.InputClosed = FillIfClosed(0, _O_RDONLY);
    streams.OutputClosed = FillIfClosed(1, _O_WRONLY);
    streams.ErrorClosed = FillIfClosed(2, _O_WRONLY);
    // The table's bytes pass as they are: no CR added before each LF, no
    // Ctrl+Z taken for the end of the input.
    for (int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
    return streams;
}

} // namespace kalvera::batch
