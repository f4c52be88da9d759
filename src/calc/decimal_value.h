// The exact value of a decimal significand and scale, rounded once to the
// nearest extended number, with big-integer arithmetic: the slow and sure
// road of the text conversion, for texts with many digits or a large scale.
//
//   ExactDecimalValue("15", -1, false)  -> 1.5
//   ExactDecimalValue("1", 5000, false) -> infinity (beyond the range)
#pragma once

#include "calc/extended_number.h"

#include <string_view>

namespace kalvera {

// digits x 10^scale, digits being one or more decimal digits ('0'-'9').
// Beyond the extended range the result is an infinity; below it a subnormal
// or zero, rounded once.
Extended ExactDecimalValue(std::string_view digits, int scale, bool negative);

} // namespace kalvera
