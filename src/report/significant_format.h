// Four significant digits, the format of every value on the calculation
// sheet that the ten-line report does not print itself. Trailing zeros stay,
// so the digits shown are always the digits kept; halves go away from zero.
//
//   FormatSignificant(0.8660254f, ",")   -> "0,8660"
//   FormatSignificant(173.205f, ".")     -> "173.2"
//   FormatSignificant(12345.0f, ",")     -> "12350"
//   FormatSignificant(0.0123456f, ",")   -> "0,01235"
//   FormatSignificant(2.5e9f, ",")       -> "2,500E9"
//   FormatSignificant(0, ",")            -> "0"
#pragma once

#include "calc/extended_number.h"

#include <string>
#include <string_view>

namespace kalvera {

// Accepts any value; infinities and NaN print as "INF", "-INF" and "NAN".
std::string FormatSignificant(Extended value, std::string_view decimalSymbol);
// The same with `digits` significant digits, 1 to 17:
//   FormatSignificant(1.7320508f, ",", 3) -> "1,73"
std::string FormatSignificant(Extended value, std::string_view decimalSymbol, int digits);

} // namespace kalvera
