// A text as a message shows it, in the table tool's results and in the
// page's message boxes alike: a NUL, which would cut the message short in a
// terminal or a spreadsheet and which a browser shows as nothing or a box,
// shows as the two characters "\0"; every other byte stays as it is.
//
//   ShownText("15\0" "0") -> "15\\0" "0"   (15\00 on the screen)
#pragma once

#include <string>
#include <string_view>

namespace kalvera {

std::string ShownText(std::string_view text);

} // namespace kalvera
