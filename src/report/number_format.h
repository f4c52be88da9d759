// The report's two number formats: fixed point with one or two decimals and
// at most seven significant digits, with the user's decimal symbol.
//
//   FormatFixed(1406.25L, 1, ",")       -> "1406,3"   (halves go away from zero)
//   FormatFixed(-0.04L, 1, ",")         -> "0,0"      (no minus on a zero)
//   FormatFixed(123456.789L, 2, ",")    -> "123456,80"
//   FormatFixed(22285610.9375L, 2, ",") -> "2,228561E7"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvera {

// A magnitude as 0.c1c2...c18 x 10^Exponent: its first 18 significant
// digits, correctly rounded from the exact binary value (a carry out of c1
// raises the exponent). The number formats round from these digits.
//   SignificantDigits18(1406.25L) -> {140625000000000000, 4}
//   SignificantDigits18(0.06L)    -> {600000000000000000, -1}
struct TSignificantDigits {
    std::uint64_t Digits; // c1..c18 as an integer, 10^17 <= Digits < 10^18
    int Exponent;         // e: digits before the point; 0 or less below 0.1
};

// `magnitude` must be finite and greater than zero.
TSignificantDigits SignificantDigits18(long double magnitude);

// `decimals` is 1 or 2. Accepts any finite value; float arguments widen
// exactly, extended ones are formatted without a narrower rounding first.
// The calculation never hands over an infinity or NaN; they print as
// "INF", "-INF" and "NAN" rather than as digits.
std::string FormatFixed(long double value, int decimals, std::string_view decimalSymbol);

} // namespace kalvera
