// The failure box's text, as the window and the page show it: a full stop
// appended when the message is not empty and its last character sorts after
// "." by code, and a long quoted field text shortened in the middle, so that
// the box always fits on the screen; the whole message then stays readable
// in the box's details. The quoted text lies between the first and the last
// apostrophe; lengths count UTF-16 units, as a string on the screen does.
//
//   FailureBoxText("Floating point overflow") -> Text "Floating point overflow.", Whole ""
//   FailureBoxText("(7.21)")                  -> Text "(7.21)", Whole ""
//   FailureBoxText("'<a thousand 7s>' is not a valid integer value")
//     -> Text  "'<24 7s>…<24 7s>' is not a valid integer value."
//        Whole "'<a thousand 7s>' is not a valid integer value."
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvera {

// A quoted field text of up to this many units is shown whole; a longer one
// keeps this many units at each end around a "…", and never half of a
// surrogate pair.
inline constexpr std::size_t kQuotedTextShownWhole = 64;
inline constexpr std::size_t kQuotedTextKeptAtEachEnd = 24;

struct TFailureBoxText {
    std::string Text;  // what the box shows (UTF-8)
    std::string Whole; // the whole message with its full stop where Text shortens it, else empty
};

// `message` is UTF-8.
TFailureBoxText FailureBoxText(std::string_view message);

} // namespace kalvera
