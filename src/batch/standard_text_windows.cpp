#include "batch/standard_text.h"

#include "batch/windows_text.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kalvera::batch {

namespace {

// WriteConsoleW takes at most this many characters at once on older systems.
constexpr std::size_t kConsolePiece = 8192;

std::string WriteConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD wrote = 0;
        const auto piece = static_cast<DWORD>(std::min(text.size(), kConsolePiece));
        if (WriteConsoleW(console, text.data(), piece, &wrote, nullptr) == 0 || wrote == 0)
            return SystemMessage(GetLastError());
        text.remove_prefix(wrote);
    }
    return {};
}

} // namespace

std::string WriteStandardText(TStandardStream stream, std::string_view text) {
    const int fd = stream == TStandardStream::Output ? 1 : 2;
    // The C library's descriptor, which HoldStandardStreams may have filled.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0)
        return WriteConsole(handle, WideText(text));
    while (!text.empty()) {
        const auto piece = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1U << 30U));
        const int wrote = _write(fd, text.data(), piece);
        if (wrote <= 0)
            return wrote < 0 ? std::string(std::strerror(errno)) : std::string("nothing written");
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return {};
}

} // namespace kalvera::batch
