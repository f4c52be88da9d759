#include "batch/temporary_suffix_windows.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace kalvera::batch {

std::string TemporarySuffix() {
    // A linear congruential sequence seeded from the clock and the process:
    // unpredictable enough that two runs rarely collide, and a collision only
    // costs another try.
    static std::uint64_t state = 0;
    if (state == 0) {
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        state = static_cast<std::uint64_t>(counter.QuadPart) ^
                (std::uint64_t{GetCurrentProcessId()} << 32U);
    }
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    std::uint64_t bits = state >> 16U;
    for (int i = 0; i < 6; ++i, bits /= letters.size())
        suffix += letters[bits % letters.size()];
    return suffix;
}

} // namespace kalvera::batch
