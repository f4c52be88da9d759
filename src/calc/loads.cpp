#include "calc/loads.h"

#include "calc/cosine.h"
#include "calc/extended.h"
#include "calc/fp_environment.h"

#include <cmath>

namespace kalvera {

namespace {

// Constants keep the widths the load rules were set up with: whole numbers
// as 32-bit floats, the reciprocals in extended precision, pi as the
// seven-digit 3.141592 and the dead-load factor 1.1 as 64-bit doubles.
constexpr float kNoSnowReductionUpTo = 25;                                                // degrees
constexpr float kNoSnowFrom = 60;                                                         // degrees
constexpr float kSnowIncreaseFrom = 20;                                                   // degrees
constexpr float kSnowIncreaseTo = 30;                                                     // degrees
constexpr float kTimberDensity = 600;                                                     // kg/m3
constexpr Extended kOneThirtyFifth = Extended::FromBits(0x3FF9, 0xEA0EA0EA0EA0EA0F);      // 1 / 35
constexpr Extended kOneHundredEightieth = Extended::FromBits(0x3FF7, 0xB60B60B60B60B60B); // 1 / 180
constexpr double kPi = 3.141592;
constexpr double kDeadLoadFactor = 1.1;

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
    if (!(std::fabs(radians) < kLargestAngle))
        throw EInvalidOp();
    return Store(Cosine(radians));
}

bool SnowIncreaseApplies(float ugol) {
    return GreaterEqual(ugol, kSnowIncreaseFrom) && LessEqual(ugol, kSnowIncreaseTo);
}

TPitchFactors PitchFactorsOf(const TRafterInput &input) {
    TFpEnvironmentScope environment;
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
    return AssembleLoads(input, PitchFactorsOf(input));
}

TRafterLoads AssembleLoads(const TRafterInput &input, const TPitchFactors &pitch) {
    TFpEnvironmentScope environment;
    TRafterLoads loads;
    loads.CosA = pitch.CosA;
    if (input.GivenLoads) {
        loads.qn = input.qnGiven;
        loads.qr = input.qrGiven;
        return loads;
    }

    loads.Mu = pitch.Mu;
    const float snowPerSquareMetre = pitch.Snow;
    const Extended cosA = loads.CosA;
    loads.GStr = Store(Divide(Extended{input.StrB} * input.StrH * kTimberDensity, cosA));
    const Extended perBatten = Divide(1, input.ObrStep);
    loads.GObr = Store(Divide(
        Extended{input.ObrB} * input.ObrH * kTimberDensity * input.StrStep * perBatten, cosA));
    loads.GPokr = Store(Divide(Extended{input.Pokr} * input.StrStep, cosA));
    loads.SnowQ = Store(Extended{snowPerSquareMetre} * loads.Mu * input.StrStep);
    loads.qn = Store(((Extended{loads.GStr} + loads.GObr) + loads.GPokr) + loads.SnowQ);

    const float designStr = Store(Extended{loads.GStr} * kDeadLoadFactor);
    const float designObr = Store(Extended{loads.GObr} * kDeadLoadFactor);
    const float designPokr = Store(Extended{loads.GPokr} * kDeadLoadFactor);
    const float designSnow = Store(Extended{loads.SnowQ} * input.Yf);
    loads.qr = Store(((Extended{designStr} + designObr) + designPokr) + designSnow);
    return loads;
}

} // namespace kalvera
