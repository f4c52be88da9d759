// A quick verdict on one candidate of a section selection: the steps of a
// candidate's calculation estimated in TRough arithmetic, and a verdict
// given only where the exact calculation cannot decide otherwise.
//
// Why it is certain. Each float the exact calculation stores differs from
// the real value of its formula (with the same constants and inputs) by at
// most 2^-24 of it, and each extended step by at most 2^-64. A total of
// loads passes on the error of the rafter's own weight (three stores, four
// in its design value) magnified by at most 2^7, as the screen requires the
// weight and the other loads' sizes each to be under 2^7 times the total.
// Down the chain to the stress that makes at most 518 stores' worth, to the
// deflection fewer: both lie within 2^-14.9 of their real values while every
// stored value is a normal float. The estimate lies within 2^-19 of the same
// real values (31-bit steps, the same magnification). A verdict is given
// only when the estimated ratio of each check to its limit clears 1 by
// 2^-11, and every value the calculation stores is, by the estimate, between
// 2^-120 and 2^120, where it can neither overflow nor be zero; otherwise the
// verdict is Unsure and the candidate is calculated. A candidate given a
// verdict therefore runs without a fault and gets that verdict.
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
