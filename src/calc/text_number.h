// Reading numbers typed by the user.
//
// The decimal symbol is an argument, never a global: the window passes the
// user's regional setting, the tests pass both "," and ".".
//
//   ParseRealText("  -1,5e2 ", ",")  -> -150
//   ParseRealText(",", ",")          -> 0       (a lone separator is zero)
//   ParseRealText("1.6", ",")        -> fails   (only the user's separator)
//   ParseIntegerText(" -42")         -> -42
//   ParseIntegerText("42 ")          -> fails   (no trailing blank)
#pragma once

#include "calc/extended_number.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvera {

// Blanks, optional sign, digits with an optional decimal symbol and more
// digits, an optional exponent (E or e, optional sign, digits that may be
// absent), blanks. The value is the text's decimal value rounded to the
// nearest extended number; std::nullopt for any other text and for values
// beyond the extended range. Values too small for extended become zero.
// Runs in time linear in the text's length.
std::optional<Extended> ParseRealText(std::string_view text, std::string_view decimalSymbol);

// Leading blanks, optional sign, one or more digits to the end; the value
// must lie within the 32-bit signed range.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

} // namespace kalvera
