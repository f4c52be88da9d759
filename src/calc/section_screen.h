// A quick verdict on one candidate of a section selection: the steps of a
// candidate's calculation estimated in TRough arithmetic, and a verdict
// given only where the exact calculation cannot decide otherwise.
//
// Why it is certain: each float the exact calculation stores differs from
// the real value of its formula (with the same constants and inputs) by at
// most 2^-24 of it, and its extended steps by far less, so that its stress
// and deflection lie within 2^-14.9 of their real values as long as no sum
// of loads cancels to less than 2^-7 of its largest term or partial sum and
// every stored value is a normal float. The estimate lies within 2^-20 of
// the same real values. A verdict is given only when the estimate clears the
// limit by 2^-11 of itself and every value the calculation stores is, by
// the estimate, between 2^-120 and 2^120, where it can neither overflow nor
// be zero; otherwise the verdict is Unsure and the candidate is calculated.
// A candidate given a verdict would have run without a fault.
#pragma once

#include "calc/analysis.h"
#include "calc/loads.h"
#include "calc/rafter_input.h"
#include "calc/rough_number.h"
#include "calc/section_catalogue.h"

#include <optional>
#include <string_view>

namespace kalvera {

enum class TScreenVerdict {
    Passes, // both checks pass
    Fails,  // at least one check fails
    Unsure, // too close to call, or a value outside the range the bound covers
};

struct TScreenOutcome {
    TScreenVerdict Verdict = TScreenVerdict::Unsure;
    // With Fails: bounds on the larger of the candidate's two uses, percent,
    // as the selection computes them from the exact calculation.
    TRough LeastUse;
    TRough MostUse;
};

// What every candidate of a selection shares, estimated once per selection:
// the products of the steps that no section changes.
struct TScreenShared {
    bool GivenLoads = false;
    // Assembled loads.
    TRough SelfWeightPerArea; // 0.001^2 x 600 / cos a: kg/m per mm2 of section
    TRough OtherLoads;        // GObr + GPokr + SnowQ
    TRough OtherLoadsSize;    // |GObr| + |GPokr| + |SnowQ|
    TRough OtherDesignLoads;  // the same of their design values
    TRough OtherDesignLoadsSize;
    TRough CosSquared;    // cos^2 a
    TRough MomentPerLoad; // (LA^3 + LB^3) / (8 (LA + LB))
    // Given loads: the beam's actions.
    TRough qnPerp;
    TRough Mmax;
    // Both.
    TRough DeflectionPerLoad; // Lmax^4 x 5 x 0.01 / (384 E x kmod)
    TRough Flim;
    TRough Resistance[3]; // fmd of the grade by size class, as the calculation stores it
};

// Assembled loads: `loads` without the rafter's own weight and the beam's
// geometry; given loads: the beam's actions in `beam` and no geometry.
// None when a shared value lies outside the range the bound covers, and
// every candidate is then calculated.
std::optional<TScreenShared> PrepareScreen(const TRafterInput &input, const TRafterLoads &loads,
                                           const TBeamGeometry *geometry, const TRafterResult *beam,
                                           const TSpanTerms &span);

TScreenOutcome ScreenSection(const TScreenShared &shared, const TSection &section);

} // namespace kalvera
