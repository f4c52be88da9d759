// The factors that only change units, in the widths the checks were
// calibrated with (the design rules' own numbers are in
// design_constants.h). The analysis computes with them and the selection's
// quick screen estimates the same steps from them, so both scale alike.
#pragma once

#include "calc/extended_number.h"

#include <cstdint>

namespace kalvera {

// Millimetres to metres, held in extended precision like the product it scales.
inline constexpr Extended kMetresPerMillimetre =
    Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B);       // 0.001
inline constexpr std::int64_t kSectionModulusDivisor = 6; // W = b h^2 / 6
inline constexpr Extended kCubicCentimetresPerCubicMillimetre =
    Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B); // 0.001
// mm4 -> cm4, applied to the width b before the height's three factors.
inline constexpr double kQuarticCentimetresPerQuarticMillimetre = 0.0001;
inline constexpr Extended kOneTwelfth = Extended::FromBits(0x3FFB, 0xAAAAAAAAAAAAAAAB); // 1 / 12
inline constexpr float kCentimetresPerMetre = 100;

} // namespace kalvera
