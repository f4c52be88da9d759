// The design rules' numbers and those of the beam's and the section's
// formulas, defined once: the loads and the analysis compute with them and
// the calculation sheet prints them, so a sheet can never name a factor the
// arithmetic did not use. The factors that only change units are in
// unit_factors.h.
//
// Each constant keeps the width the checks were calibrated with: whole
// numbers as 32-bit floats (as integers where the arithmetic takes them
// with integers), decimal fractions such as 0.8 and 1.1 as 64-bit doubles,
// reciprocals as extended numbers rounded from the exact fraction.
// Changing a type changes the results' last bits.
#pragma once

#include "calc/extended_number.h"

#include <cstdint>

namespace kalvera {

// Working-conditions factor kmod, on the bending resistance and on E.
inline constexpr double kModificationFactor = 0.8;
// Modulus of elasticity before kmod, MPa, and in the kg/cm2 the deflection uses.
inline constexpr float kElasticModulusMPa = 10000;
inline constexpr float kElasticModulusKgPerSquareCentimetre = 100000;
// Density of the timber, kg/m3, for the self-weight of the rafter and battens.
inline constexpr float kTimberDensity = 600;
// Load factor of the dead loads (rafter, battens, roofing).
inline constexpr double kDeadLoadFactor = 1.1;

// Snow on the slope: the coefficient mu is 1 up to 25 degrees, falls linearly
// to 0 at 60 degrees (over 35 degrees), and the snow is raised by 1.25 on a
// pitch of 20 to 30 degrees.
inline constexpr float kNoSnowReductionUpTo = 25; // degrees
inline constexpr float kNoSnowFrom = 60;          // degrees
inline constexpr float kSnowReductionRange = 35;  // degrees, kNoSnowFrom - kNoSnowReductionUpTo
inline constexpr Extended kOneThirtyFifth = Extended::FromBits(0x3FF9, 0xEA0EA0EA0EA0EA0F); // 1/35
inline constexpr float kSnowIncreaseFrom = 20; // degrees
inline constexpr float kSnowIncreaseTo = 30;   // degrees
inline constexpr float kSnowIncrease = 1.25f;

// The section's modulus W = b h^2 / 6 and moment of inertia I = b h^3 / 12.
inline constexpr std::int64_t kSectionModulusDivisor = 6;
inline constexpr Extended kOneTwelfth = Extended::FromBits(0x3FFB, 0xAAAAAAAAAAAAAAAB); // 1 / 12

// Support moment of the two-span beam: M = q (LA^3 + LB^3) / (8 (LA + LB)).
inline constexpr float kTwoSpanMomentDivisor = 8;
// Deflection 5 q L^4 / (384 E I) with q in kg/cm, L in cm, E in kg/cm2.
inline constexpr float kDeflectionFactor = 5;
inline constexpr float kDeflectionDenominator = 384;
inline constexpr float kDeflectionDivisor =
    kDeflectionDenominator * kElasticModulusKgPerSquareCentimetre;
// Allowed deflection: span / 200, applied as the product span * 0.005.
inline constexpr int kAllowedDeflectionDivisor = 200;
inline constexpr Extended kAllowedDeflectionPerSpan =
    Extended::FromBits(0x3FF7, 0xA3D70A3D70A3D70A); // 1/200

static_assert(kDeflectionDivisor == 38400000, "384 * E, E = 1e5 kg/cm2, exact in a float");
static_assert(kNoSnowFrom - kNoSnowReductionUpTo == kSnowReductionRange);

} // namespace kalvera
