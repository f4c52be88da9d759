#include "report/failure_box_text.h"

namespace kalvera {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The UTF-8 sequence that begins at `at`, and the UTF-16 units it stands
// for: a four-byte sequence is a surrogate pair. A byte that begins no whole
// sequence counts as one unit, as the replacement character it becomes on
// the screen. (The messages are valid UTF-8; the rest only keeps a cut
// inside the text.)
struct TCharacter {
    std::size_t Bytes;
    std::size_t Units;
};

TCharacter CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    if (lead >= 0xF0)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = 3;
    else if (lead >= 0xC0)
        bytes = 2;
    if (at + bytes > text.size())
        return {1, 1};
    for (std::size_t next = at + 1; next < at + bytes; ++next)
        if (!IsContinuation(text[next]))
            return {1, 1};
    return {bytes, bytes == 4 ? 2u : 1u};
}

// UTF-16 units in text[from, to).
std::size_t UnitsBetween(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t units = 0;
    for (std::size_t at = from; at < to;) {
        const TCharacter character = CharacterAt(text, at);
        units += character.Units;
        at += character.Bytes;
    }
    return units;
}

// The byte offset after the first `units` UTF-16 units from `from`; a
// surrogate pair that the count would cut in two is left out.
std::size_t AfterUnits(std::string_view text, std::size_t from, std::size_t units) {
    std::size_t at = from;
    while (at < text.size()) {
        const TCharacter character = CharacterAt(text, at);
        if (character.Units > units)
            break;
        units -= character.Units;
        at += character.Bytes;
    }
    return at;
}

// The byte offset before the last `units` UTF-16 units ending at `to`; a
// surrogate pair that the count would cut in two is left out.
std::size_t BeforeUnits(std::string_view text, std::size_t to, std::size_t units) {
    std::size_t at = to;
    while (at > 0) {
        std::size_t start = at - 1;
        while (start > 0 && at - start < 4 && IsContinuation(text[start]))
            --start;
        TCharacter character = CharacterAt(text, start);
        if (start + character.Bytes != at) { // a stray byte, read as one unit going forward too
            start = at - 1;
            character = {1, 1};
        }
        if (character.Units > units)
            break;
        units -= character.Units;
        at = start;
    }
    return at;
}

} // namespace

TFailureBoxText FailureBoxText(std::string_view message) {
    std::string text(message);
    // In UTF-8 every byte of a character beyond ASCII sorts after ".", as the
    // character itself does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    const std::size_t open = text.find('\'');
    const std::size_t close = text.rfind('\'');
    if (open == std::string::npos || close == open ||
        UnitsBetween(text, open + 1, close) <= kQuotedTextShownWhole)
        return {std::move(text), {}};
    const std::size_t headEnd = AfterUnits(text, open + 1, kQuotedTextKeptAtEachEnd);
    const std::size_t tailStart = BeforeUnits(text, close, kQuotedTextKeptAtEachEnd);
    std::string shortened = text.substr(0, headEnd) + "…" + text.substr(tailStart);
    return {std::move(shortened), std::move(text)};
}

} // namespace kalvera
