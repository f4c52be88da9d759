// Line loads on one rafter leg.
//
// In the assembled-loads mode the self-weight of the rafter, the battens,
// the roofing and the snow make the normative total qn; the dead loads times
// 1.1 and the snow times its safety factor make the design total qr. In the
// given-loads mode both totals are the typed ones. All loads are vertical,
// per metre of the rafter's horizontal projection.
#pragma once

#include "calc/rafter_input.h"

namespace kalvera {

struct TRafterLoads {
    float Mu = 0;    // snow coefficient of the slope          (assembled loads)
    float CosA = 0;  // cosine of the pitch
    float GStr = 0;  // rafter self-weight, kg/m               (assembled loads)
    float GObr = 0;  // battens, kg/m                          (assembled loads)
    float GPokr = 0; // roofing, kg/m                          (assembled loads)
    float SnowQ = 0; // snow, kg/m                             (assembled loads)
    // The design values of the three loads above, with their safety factors,
    // kg/m                                                     (assembled loads)
    float DesignObr = 0;
    float DesignPokr = 0;
    float DesignSnow = 0;
    float qn = 0; // normative total, kg/m
    float qr = 0; // design total, kg/m
};

// The stored cosine of a pitch in degrees, CosA, computed in software
// whatever the caller's floating-point environment. Throws EInvalidOp when the angle in radians
// reaches 2^53, where no meaningful cosine is left.
float CosineOfPitch(float ugol);

// Whether the snow load is raised (by kSnowIncrease, design_constants.h) on
// this pitch: 20 to 30 degrees.
bool SnowIncreaseApplies(float ugol);

// What the pitch alone decides, the same for every rafter section: the snow
// coefficient, the snow per m2 of roof (raised on a pitch of 20 to 30
// degrees) and the cosine; in the given-loads mode only the cosine.
struct TPitchFactors {
    float Mu = 0;   // snow coefficient of the slope          (assembled loads)
    float Snow = 0; // snow load after the increase, kg/m2    (assembled loads)
    float CosA = 0; // cosine of the pitch
};

// Throws EOverflow for a raised snow load beyond the 32-bit float range,
// EInvalidOp for a pitch too large for a meaningful cosine.
TPitchFactors AssemblePitchFactors(const TRafterInput &input);

// The loads of `input` on the pitch factors AssemblePitchFactors(input) gave; a
// section selection forms those once for all its sections. Throws
// EZeroDivide for a batten spacing of zero, EOverflow for a load beyond the
// 32-bit float range.
TRafterLoads AssembleLoads(const TRafterInput &input, const TPitchFactors &pitch);

// The steps of AssembleLoads in the assembled-loads mode, in its order: the
// rafter's self-weight GStr (from StrB, StrH), the loads its section does not
// change (GObr, GPokr, SnowQ and their design values, with CosA and Mu),
// then the totals qn and qr from all four. A section selection adds the roof loads once and, for
// each section, the self-weight and the totals. Throw as AssembleLoads does.
float RafterSelfWeight(const TRafterInput &input, float cosA);
void AddRoofLoads(const TRafterInput &input, const TPitchFactors &pitch, TRafterLoads &loads);
void AddTotals(TRafterLoads &loads);

// Both steps: AssembleLoads(input, AssemblePitchFactors(input)).
TRafterLoads AssembleLoads(const TRafterInput &input);

} // namespace kalvera
