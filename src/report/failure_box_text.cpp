#include "report/failure_box_text.h"

#include "report/utf8_sequence.h"

#include <algorithm>

namespace kalvera {

namespace {

// UTF-16 units in text[from, to): a four-byte sequence is a surrogate pair,
// anything else one unit (a stray byte becomes one replacement character on
// the screen).
std::size_t UnitsBetween(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t units = 0;
    for (std::size_t at = from; at < to;) {
        const std::size_t bytes = Utf8SequenceLength(text, at);
        units += bytes == 4 ? 2 : 1;
        at += bytes;
    }
    return units;
}

// The byte offset `units` UTF-16 units on from `from`. A surrogate pair that
// the count would cut in two is left out of them, or with `takeCutPair`
// taken in whole.
std::size_t SkipUnits(std::string_view text, std::size_t from, std::size_t units,
                      bool takeCutPair) {
    std::size_t at = from;
    while (units > 0 && at < text.size()) {
        const std::size_t bytes = Utf8SequenceLength(text, at);
        const std::size_t characterUnits = bytes == 4 ? 2 : 1;
        if (characterUnits > units && !takeCutPair)
            break;
        units -= std::min(units, characterUnits);
        at += bytes;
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
    if (open == std::string::npos || close == open)
        return {std::move(text), {}};
    const std::size_t quoted = UnitsBetween(text, open + 1, close);
    if (quoted <= kQuotedTextShownWhole)
        return {std::move(text), {}};
    // The tail is what is left after skipping all but its units from the
    // front, so the text is read forwards only.
    const std::size_t headEnd = SkipUnits(text, open + 1, kQuotedTextKeptAtEachEnd, false);
    const std::size_t tailStart =
        SkipUnits(text, open + 1, quoted - kQuotedTextKeptAtEachEnd, true);
    std::string shortened = text.substr(0, headEnd) + "…" + text.substr(tailStart);
    return {std::move(shortened), std::move(text)};
}

} // namespace kalvera
