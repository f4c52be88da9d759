// Fuzzes the two number readers with arbitrary bytes: each text yields a
// value or a rejection, never a crash, and the integer reader agrees with the
// real one on every text it accepts.
#include "calc/text_number.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (std::string_view symbol : {",", ".", "\u066B"}) {
        const auto real = kalvera::ParseRealText(text, symbol);
        if (real && !kalvera::IsFinite(*real))
            std::abort();
    }
    if (const auto integer = kalvera::ParseIntegerText(text)) {
        const auto real = kalvera::ParseRealText(text, ",");
        if (!real || *real != kalvera::Extended(*integer))
            std::abort();
    }
    return 0;
}
