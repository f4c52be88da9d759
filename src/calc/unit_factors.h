// The factors that only change units, 1 kg of force taken as 10 N, in the
// widths the checks were calibrated with (the design rules' own numbers and
// those of the beam's and the section's formulas are in design_constants.h).
// The analysis computes with them, the selection's quick screen estimates
// the same steps from them and the calculation sheet prints them, so all
// three scale alike.
#pragma once

#include "calc/extended_number.h"

namespace kalvera {

// Millimetres to metres, held in extended precision like the product it scales.
inline constexpr Extended kMetresPerMillimetre =
    Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B); // 0.001
inline constexpr Extended kCubicCentimetresPerCubicMillimetre =
    Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B); // 0.001
// mm4 -> cm4, applied to the width b before the height's three factors.
inline constexpr double kQuarticCentimetresPerQuarticMillimetre = 0.0001;
inline constexpr float kCentimetresPerMetre = 100;
// 1 kg of force taken as 10 N: kg*m / cm3 -> MPa.
inline constexpr float kStressFactor = 10;
inline constexpr double kKilogramsPerCentimetre = 0.01; // kg/m -> kg/cm
// MPa*cm3 -> kg*m, the capacity fmd*W as a moment: 1 MPa*cm3 = 1 N*m, and
// 1 kg of force taken as 10 N: 0.1.
inline constexpr Extended kKilogramMetresPerMegapascalCubicCentimetre =
    Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);

} // namespace kalvera
