#include "calc/plausibility.h"

#include "calc/design_constants.h"
#include "calc/extended.h"
#include "calc/section_catalogue.h"

namespace kalvera {

namespace {

// Compared as extended numbers, in software: a float comparison on the FP
// unit would raise the caller's denormal flag for a subnormal input and its
// invalid flag for a NaN. A NaN is neither above nor below anything.
bool Above(float value, int limit) {
    return Extended{value} > limit;
}
bool Below(float value, int limit) {
    return Extended{value} < limit;
}

} // namespace

bool InvalidatesResult(TImplausible kind) {
    return kind != TImplausible::SteepPitch && kind != TImplausible::OutsideCatalogue;
}

std::vector<TImplausible> ImplausibleInputs(const TRafterInput &input) {
    std::vector<TImplausible> found;
    // Written as "not above" so that NaN counts as implausible too.
    const auto flagUnlessPositive = [&](float value, TImplausible kind) {
        if (!Above(value, 0))
            found.push_back(kind);
    };
    if (!(Above(input.Ugol, 0) && Below(input.Ugol, 90)))
        found.push_back(TImplausible::Pitch);
    flagUnlessPositive(input.A, TImplausible::SpanA);
    flagUnlessPositive(input.B, TImplausible::SpanB);
    if (input.StrBmm <= 0)
        found.push_back(TImplausible::SectionWidth);
    if (input.StrHmm <= 0)
        found.push_back(TImplausible::SectionHeight);
    if (input.GivenLoads) {
        flagUnlessPositive(input.qrGiven, TImplausible::DesignLoad);
        flagUnlessPositive(input.qnGiven, TImplausible::NormativeLoad);
    } else {
        flagUnlessPositive(input.StrStep, TImplausible::RafterSpacing);
        flagUnlessPositive(input.ObrB, TImplausible::BattenWidth);
        flagUnlessPositive(input.ObrH, TImplausible::BattenHeight);
        flagUnlessPositive(input.ObrStep, TImplausible::BattenSpacing);
        flagUnlessPositive(input.Pokr, TImplausible::Roofing);
        flagUnlessPositive(input.Snow, TImplausible::Snow);
        flagUnlessPositive(input.Yf, TImplausible::SnowFactor);
    }
    if (Above(input.A, kLongestSpanMetres))
        found.push_back(TImplausible::SpanALong);
    if (Above(input.B, kLongestSpanMetres))
        found.push_back(TImplausible::SpanBLong);
    const bool pitchInRange = Above(input.Ugol, 0) && Below(input.Ugol, 90);
    if (!input.GivenLoads && pitchInRange && !Below(input.Ugol, static_cast<int>(kNoSnowFrom)))
        found.push_back(TImplausible::SteepPitch);
    if (input.StrBmm > 0 && input.StrHmm > 0 &&
        !StandardSectionRange().Contains(input.StrBmm, input.StrHmm))
        found.push_back(TImplausible::OutsideCatalogue);
    return found;
}

} // namespace kalvera
