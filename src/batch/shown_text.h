// Text of a cell as a message quotes it: a NUL byte, which would cut the
// message short in a terminal or a spreadsheet, shows as the two characters
// "\0".
//
//   ShownText("15\0" "0") -> "15\\0" "0"   (15\00 on the screen)
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

std::string ShownText(std::string_view text);

} // namespace kalvera::batch
