/*
 * Builds JSON by appending to one string in call order, with the flag first_ telling whether the
 * next value goes without a comma. Nesting is not checked: the caller pairs each Begin with its
 * End and precedes each object value with Key.
 */
#include "web/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kalvera::web {

void TJsonText::Separate() {
    if (!first_)
        text_ += ',';
    first_ = false;
}

void TJsonText::BeginObject() {
    Separate();
    text_ += '{';
    first_ = true;
}

void TJsonText::EndObject() {
    text_ += '}';
    // The closed object is itself an element of its parent, so a following sibling needs a comma;
    // hence one flag serves any depth.
    first_ = false;
}

void TJsonText::BeginArray() {
    Separate();
    text_ += '[';
    first_ = true;
}

void TJsonText::EndArray() {
    text_ += ']';
    first_ = false;
}

void TJsonText::Key(std::string_view name) {
    String(name);
    text_ += ':';
    // The value that follows takes no comma.
    first_ = true;
}

void TJsonText::String(std::string_view text) {
    Separate();
    text_ += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters below.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            text_ += '\\';
            text_ += ch;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            text_ += escaped;
        } else {
            text_ += ch;
        }
    }
    text_ += '"';
}

void TJsonText::Number(double value) {
    if (!std::isfinite(value)) {
        // Called before Separate, since Null writes its own comma.
        Null();
        return;
    }
    Separate();
    // The shortest of 15, 16 or 17 significant digits that reads back
    // exactly (this library's std::to_chars takes no double).
    char digits[32];
    // 0.1 stops at 15 digits; the sum 0.1 + 0.2 needs 17, giving 0.30000000000000004.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (std::strtod(digits, nullptr) == value)
            break;
    }
    text_ += digits;
}

void TJsonText::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
}

void TJsonText::Null() {
    Separate();
    text_ += "null";
}

} // namespace kalvera::web
