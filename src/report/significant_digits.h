// The first 18 significant decimal digits of an extended magnitude,
// correctly rounded from its exact binary value (ties to even). The
// report's number formats round once more from these digits.
//
//   SignificantDigits18(1406.25) -> {140625000000000000, 4}
//   SignificantDigits18(0.06)    -> {600000000000000000, -1}
#pragma once

#include "calc/extended_number.h"

#include <cstdint>

namespace kalvera {

// A magnitude as 0.c1c2...c18 x 10^Exponent (a carry out of c1 raises the
// exponent).
struct TSignificantDigits {
    std::uint64_t Digits; // c1..c18 as an integer, 10^17 <= Digits < 10^18
    int Exponent;         // e: digits before the point; 0 or less below 0.1
};

// `magnitude` must be finite and greater than zero. Works from the number's
// fields alone: 128-bit integers for the usual range, big integers beyond.
TSignificantDigits SignificantDigits18(Extended magnitude);

} // namespace kalvera
