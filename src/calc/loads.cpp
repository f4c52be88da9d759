#include "calc/loads.h"

#include "calc/bit_cast.h"
#include "calc/cosine.h"
#include "calc/design_constants.h"
#include "calc/extended.h"

#include <cstdint>

namespace kalvera {

namespace {

// The load rules' constants are in design_constants.h; the cosine's keep
// their widths here: pi as the seven-digit 3.141592 in a 64-bit double, the
// reciprocal in extended precision.
constexpr Extended kOneHundredEightieth = Extended::FromBits(0x3FF7, 0xB60B60B60B60B60B); // 1 / 180
constexpr double kPi = 3.141592;

// An angle this large in radians has no meaningful cosine left: the spacing
// of neighbouring doubles exceeds 2 pi.
constexpr double kLargestAngle = 9007199254740992.0; // 2^53

float SnowCoefficient(float ugol) {
    if (LessEqual(ugol, kNoSnowReductionUpTo))
        return 1;
    if (Less(ugol, kNoSnowFrom))
        return Store(1.0f - (Extended{ugol} - kNoSnowReductionUpTo) * kOneThirtyFifth);
    return 0;
}

} // namespace

float CosineOfPitch(float ugol) {
    const double radians = ToDouble(Extended{kPi} * ugol * kOneHundredEightieth);
    // |radians| < 2^53 tested on the bits, as the cosine computes, so that a
    // NaN raises no flag of the caller's: without the sign, a positive
    // double's pattern orders as its value, and a NaN's lies above them all.
    constexpr std::uint64_t kMagnitudeBits = ~(std::uint64_t{1} << 63);
    if ((BitCast<std::uint64_t>(radians) & kMagnitudeBits) >= BitCast<std::uint64_t>(kLargestAngle))
        throw EInvalidOp();
    return Store(Cosine(radians));
}

bool SnowIncreaseApplies(float ugol) {
    return GreaterEqual(ugol, kSnowIncreaseFrom) && LessEqual(ugol, kSnowIncreaseTo);
}

TPitchFactors AssemblePitchFactors(const TRafterInput &input) {
    TPitchFactors pitch;
    if (!input.GivenLoads) {
        pitch.Mu = SnowCoefficient(input.Ugol);
        pitch.Snow = input.Snow;
        if (SnowIncreaseApplies(input.Ugol))
            pitch.Snow = Store(Extended{input.Snow} * kSnowIncrease);
    }
    pitch.CosA = CosineOfPitch(input.Ugol);
    return pitch;
}

TRafterLoads AssembleLoads(const TRafterInput &input) {
    return AssembleLoads(input, AssemblePitchFactors(input));
}

float RafterSelfWeight(const TRafterInput &input, float cosA) {
    return Store(Divide(Extended{input.StrB} * input.StrH * kTimberDensity, cosA));
}

void AddRoofLoads(const TRafterInput &input, const TPitchFactors &pitch, TRafterLoads &loads) {
    loads.CosA = pitch.CosA;
    loads.Mu = pitch.Mu;
    const Extended cosA = loads.CosA;
    const Extended perBatten = Divide(1, input.ObrStep);
    loads.GObr = Store(Divide(
        Extended{input.ObrB} * input.ObrH * kTimberDensity * input.StrStep * perBatten, cosA));
    loads.GPokr = Store(Divide(Extended{input.Pokr} * input.StrStep, cosA));
    loads.SnowQ = Store(Extended{pitch.Snow} * loads.Mu * input.StrStep);
    // Formed here, before the totals that a selection forms for every
    // section: their only fault is an overflow, as is every fault of the
    // totals, so whichever comes first the calculation reports the same.
    loads.DesignObr = Store(Extended{loads.GObr} * Extended(kDeadLoadFactor));
    loads.DesignPokr = Store(Extended{loads.GPokr} * Extended(kDeadLoadFactor));
    loads.DesignSnow = Store(Extended{loads.SnowQ} * input.Yf);
}

void AddTotals(TRafterLoads &loads) {
    loads.qn = Store(((Extended{loads.GStr} + loads.GObr) + loads.GPokr) + loads.SnowQ);
    const float designStr = Store(Extended{loads.GStr} * Extended(kDeadLoadFactor));
    loads.qr =
        Store(((Extended{designStr} + loads.DesignObr) + loads.DesignPokr) + loads.DesignSnow);
}

TRafterLoads AssembleLoads(const TRafterInput &input, const TPitchFactors &pitch) {
    TRafterLoads loads;
    loads.CosA = pitch.CosA;
    if (input.GivenLoads) {
        loads.qn = input.qnGiven;
        loads.qr = input.qrGiven;
        return loads;
    }
    // The rafter's own weight first: a fault there is the one reported.
    loads.GStr = RafterSelfWeight(input, pitch.CosA);
    AddRoofLoads(input, pitch, loads);
    AddTotals(loads);
    return loads;
}

} // namespace kalvera
