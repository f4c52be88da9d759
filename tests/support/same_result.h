// Comparison of two calculations' results bit for bit, for the tests and
// fuzzers that hold one road to a result against another.
#pragma once

#include "calc/analysis.h"
#include "calc/bit_cast.h"
#include "calc/extended.h"
#include "calc/loads.h"

#include <cstdint>

namespace kalvera {

// Bit for bit: the 32-bit values by their patterns, the extended ones by their
// sign, exponent and significand.
inline bool SameBits(float a, float b) {
    return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}
inline bool SameBits(Extended a, Extended b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

inline bool SameResult(const TRafterResult &a, const TRafterResult &b) {
    const float TRafterResult::*floats[] = {
        &TRafterResult::LA,     &TRafterResult::LB,      &TRafterResult::qnPerp,
        &TRafterResult::qrPerp, &TRafterResult::Mmax,    &TRafterResult::Rsort,
        &TRafterResult::W,      &TRafterResult::Sigma,   &TRafterResult::fmd,
        &TRafterResult::Ratio,  &TRafterResult::Reserve, &TRafterResult::I,
        &TRafterResult::Lmax,   &TRafterResult::Fmax};
    for (const auto field : floats)
        if (!SameBits(a.*field, b.*field))
            return false;
    return SameBits(a.Flim, b.Flim) && SameBits(a.Capacity, b.Capacity) &&
           a.StrengthOk == b.StrengthOk && a.DeflectionOk == b.DeflectionOk;
}

inline bool SameLoads(const TRafterLoads &a, const TRafterLoads &b) {
    const float TRafterLoads::*floats[] = {
        &TRafterLoads::Mu,    &TRafterLoads::CosA,  &TRafterLoads::GStr, &TRafterLoads::GObr,
        &TRafterLoads::GPokr, &TRafterLoads::SnowQ, &TRafterLoads::qn,   &TRafterLoads::qr};
    for (const auto field : floats)
        if (!SameBits(a.*field, b.*field))
            return false;
    return true;
}

} // namespace kalvera
