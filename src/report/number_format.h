// The report's two number formats: fixed point with one or two decimals and
// at most seven significant digits, with the user's decimal symbol.
//
//   FormatFixed(1406.25L, 1, ",")       -> "1406,3"   (halves go away from zero)
//   FormatFixed(-0.04L, 1, ",")         -> "0,0"      (no minus on a zero)
//   FormatFixed(123456.789L, 2, ",")    -> "123456,80"
//   FormatFixed(22285610.9375L, 2, ",") -> "2,228561E7"
#pragma once

#include <string>
#include <string_view>

namespace kalvera {

// `decimals` is 1 or 2. Accepts any finite value; float arguments widen
// exactly, extended ones are formatted without a narrower rounding first.
std::string FormatFixed(long double value, int decimals, std::string_view decimalSymbol);

} // namespace kalvera
