#include "batch/text_source.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kalvera::batch {

namespace {

constexpr std::size_t kRawBlock = 64 * 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t code, std::string &out) {
    const auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
    if (code < 0x80) {
        out += byte(code);
    } else if (code < 0x800) {
        out += byte(0xC0 | (code >> 6));
        out += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += byte(0xE0 | (code >> 12));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    } else {
        out += byte(0xF0 | (code >> 18));
        out += byte(0x80 | ((code >> 12) & 0x3F));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

// Reads until three bytes are known or the input ends, so that a mark split
// between reads is judged like a whole one.
void TTextSource::Start() {
    started_ = true;
    char head[kUtf8Mark.size()];
    std::size_t got = 0;
    while (got < sizeof head) {
        const std::size_t n = raw_.Read(head + got, sizeof head - got);
        if (n == 0) {
            endOfInput_ = true;
            break;
        }
        got += n;
    }
    const std::string_view bytes(head, got);
    if (bytes.starts_with(kUtf8Mark)) {
        encoding_ = TInputEncoding::Utf8;
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        encoding_ =
            bytes.starts_with(kUtf16LeMark) ? TInputEncoding::Utf16Le : TInputEncoding::Utf16Be;
        undecoded_.assign(bytes.substr(kUtf16LeMark.size()));
    } else {
        pending_.assign(bytes);
    }
}

// Turns the UTF-16 bytes read so far into UTF-8; a unit or a surrogate pair
// cut by the end of a read waits in undecoded_ for the next.
void TTextSource::DecodeMore() {
    const std::size_t kept = undecoded_.size();
    undecoded_.resize(kept + kRawBlock);
    const std::size_t got = raw_.Read(undecoded_.data() + kept, kRawBlock);
    undecoded_.resize(kept + got);
    endOfInput_ = got == 0;

    const bool littleEndian = encoding_ == TInputEncoding::Utf16Le;
    const auto *bytes = reinterpret_cast<const unsigned char *>(undecoded_.data());
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const unsigned first = bytes[at];
        const unsigned second = bytes[at + 1];
        return littleEndian ? (second << 8) | first : (first << 8) | second;
    };
    pending_.clear();
    pendingBegin_ = 0;
    std::size_t at = 0;
    const std::size_t size = undecoded_.size();
    while (at + 2 <= size) {
        const char32_t unit = unitAt(at);
        if (IsHighSurrogate(unit)) {
            if (at + 4 > size && !endOfInput_)
                break; // its partner may come with the next read
            if (at + 4 <= size && IsLowSurrogate(unitAt(at + 2))) {
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00), pending_);
                at += 4;
                continue;
            }
            AppendUtf8(kReplacement, pending_);
        } else if (IsLowSurrogate(unit)) {
            AppendUtf8(kReplacement, pending_);
        } else {
            AppendUtf8(unit, pending_);
        }
        at += 2;
    }
    if (endOfInput_ && at < size) {
        AppendUtf8(kReplacement, pending_); // an odd last byte
        at = size;
    }
    undecoded_.erase(0, at);
}

std::size_t TTextSource::Read(char *buffer, std::size_t size) {
    if (!started_)
        Start();
    const bool decoding =
        encoding_ == TInputEncoding::Utf16Le || encoding_ == TInputEncoding::Utf16Be;
    while (pendingBegin_ == pending_.size()) {
        if (endOfInput_)
            return 0;
        if (!decoding) {
            pending_.clear();
            pendingBegin_ = 0;
            return raw_.Read(buffer, size);
        }
        DecodeMore();
    }
    const std::size_t n = std::min(size, pending_.size() - pendingBegin_);
    std::copy_n(pending_.data() + pendingBegin_, n, buffer);
    pendingBegin_ += n;
    return n;
}

} // namespace kalvera::batch
