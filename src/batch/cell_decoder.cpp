#include "batch/cell_decoder.h"

#include "batch/windows_1251.h"

#include <cstddef>
#include <cstdint>

namespace kalvera::batch {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80U) {
            ++p;
            continue;
        }
        std::ptrdiff_t length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (std::ptrdiff_t i = 1; i < length; ++i) {
            if (!IsContinuation(p[i]))
                return false;
            code = (code << 6U) | (p[i] & 0x3FU);
        }
        const bool overlong = (length == 3 && code < 0x800U) || (length == 4 && code < 0x10000U);
        const bool surrogate = code >= 0xD800U && code <= 0xDFFFU;
        if (overlong || surrogate || code > 0x10FFFFU)
            return false;
        p += length;
    }
    return true;
}

void TCellDecoder::Decode(std::string_view bytes, std::string &text) {
    if (IsValidUtf8(bytes)) {
        text.assign(bytes);
    } else {
        text.clear();
        AppendWindows1251(bytes, text);
        readWindows1251_ = true;
    }
}

} // namespace kalvera::batch
