// The report's two number formats: fixed point with one or two decimals and
// at most seven significant digits, with the user's decimal symbol.
//
//   FormatFixed(1406.25, 1, ",")       -> "1406,3"   (halves go away from zero)
//   FormatFixed(-0.04, 1, ",")         -> "0,0"      (no minus on a zero)
//   FormatFixed(123456.789, 2, ",")    -> "123456,80"
//   FormatFixed(22285610.9375, 2, ",") -> "2,228561E7"
#pragma once

#include "calc/extended_number.h"
#include "report/significant_digits.h"

#include <string>
#include <string_view>

namespace kalvera {

// `decimals` is 1 or 2. Accepts any finite value; float arguments widen
// exactly, extended ones are formatted without a narrower rounding first.
// The calculation never hands over an infinity or NaN; they print as
// "INF", "-INF" and "NAN" rather than as digits.
std::string FormatFixed(Extended value, int decimals, std::string_view decimalSymbol);

} // namespace kalvera
