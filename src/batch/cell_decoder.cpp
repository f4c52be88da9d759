#include "batch/cell_decoder.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kalvera::batch {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The byte 98 has no character in Windows-1251; it shows as U+FFFD.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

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

TCellDecoder::TCellDecoder() : fromWindows1251_(iconv_open("UTF-8", "WINDOWS-1251")) {
    if (fromWindows1251_ == kNoConverter)
        throw std::runtime_error("the C library cannot convert from Windows-1251");
}

TCellDecoder::~TCellDecoder() {
    iconv_close(fromWindows1251_);
}

void TCellDecoder::Decode(std::string_view bytes, std::string &text) {
    if (IsValidUtf8(bytes))
        text.assign(bytes);
    else
        DecodeWindows1251(bytes, text);
}

void TCellDecoder::DecodeWindows1251(std::string_view bytes, std::string &text) {
    // Every Windows-1251 byte becomes at most three UTF-8 bytes.
    text.resize(bytes.size() * 3);
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *out = text.data();
    std::size_t outLeft = text.size();
    iconv(fromWindows1251_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(fromWindows1251_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // The replacement fits the three bytes that each input byte may take.
        kReplacement.copy(out, kReplacement.size());
        out += kReplacement.size();
        outLeft -= kReplacement.size();
        ++in;
        --inLeft;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

} // namespace kalvera::batch
