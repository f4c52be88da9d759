#include "web/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kalvera::web {

void TJsonText::Separate() {
    if (!first_)
        Put(',');
    first_ = false;
}

void TJsonText::BeginObject() {
    Separate();
    Put('{');
    first_ = true;
}

void TJsonText::EndObject() {
    Put('}');
    first_ = false;
}

void TJsonText::BeginArray() {
    Separate();
    Put('[');
    first_ = true;
}

void TJsonText::EndArray() {
    Put(']');
    first_ = false;
}

void TJsonText::Key(std::string_view name) {
    // A key is one of the binding's own names, which need no escape.
    Separate();
    Put('"');
    Put(name);
    Put("\":");
    // The value that follows takes no comma.
    first_ = true;
}

void TJsonText::String(std::string_view text) {
    Separate();
    Put('"');
    // Runs of bytes that need no escape, most of every text, are appended
    // whole.
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char ch = text[at];
        const auto byte = static_cast<unsigned char>(ch);
        if (ch != '"' && ch != '\\' && byte >= 0x20)
            continue;
        Put(text.substr(run, at - run));
        run = at + 1;
        if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            Put(escaped);
        } else {
            Put('\\');
            Put(ch);
        }
    }
    Put(text.substr(run));
    Put('"');
}

void TJsonText::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    // The shortest of 15, 16 or 17 significant digits that reads back
    // exactly (this library's std::to_chars takes no double).
    char digits[32];
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (std::strtod(digits, nullptr) == value)
            break;
    }
    Put(digits);
}

void TJsonText::Integer(long long value) {
    Separate();
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void TJsonText::Clear() {
    size_ = 0;
    first_ = true;
}

void TJsonText::Grow(std::size_t more) {
    const std::size_t capacity = std::max({2 * capacity_, size_ + more, std::size_t{1024}});
    // Left unfilled: every byte is written before it is read.
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0)
        std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
}

void TJsonText::Bool(bool value) {
    Separate();
    Put(value ? "true" : "false");
}

void TJsonText::Null() {
    Separate();
    Put("null");
}

} // namespace kalvera::web
