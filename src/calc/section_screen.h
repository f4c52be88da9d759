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

namespace kalvera {

enum class TScreenVerdict {
    Passes, // both checks pass
    Fails,  // at least one check fails
    Unsure, // too close to call, or a value outside the range the bound covers
};

struct TScreenOutcome {
    TScreenVerdict Verdict = TScreenVerdict::Unsure;
    // With Fails: the estimates of sigma / fmd and f / flim, from which
    // FailedUses bounds the larger use.
    TRough StrengthRatio;
    TRough DeflectionRatio;
};

// Bounds on the larger of a failing candidate's two uses, percent, as the
// selection computes them from the exact calculation.
struct TUseBounds {
    TRough Least;
    TRough Most;
};
TUseBounds FailedUses(const TScreenOutcome &outcome);

// What every candidate of a selection shares, estimated once per selection:
// the products of the steps that no section changes, so that a candidate
// takes a dozen steps of its own.
struct TScreenShared {
    bool GivenLoads = false;
    // Assembled loads: the totals of a candidate's loads.
    TRough SelfWeightPerArea; // 0.001^2 x 600 / cos a: kg/m per mm2 of section
    TRough OtherLoads;        // GObr + GPokr + SnowQ
    TRough OtherLoadsSize;    // |GObr| + |GPokr| + |SnowQ|
    TRough OtherDesignLoads;  // the same of their design values
    TRough OtherDesignLoadsSize;
    int CosSquaredMagnitude = 0; // of cos^2 a, for the loads across the rafter
    int MomentMagnitude = 0;     // of cos^2 a (LA^3 + LB^3) / (8 (LA + LB)), for the moment
    // sigma / fmd = load x StrengthFactor[size class - 1] / (b h^2 / 6): the
    // design total (assembled) or 1 (given loads, the moment included).
    TRough StrengthFactor[3];
    int ResistanceMagnitude[3] = {}; // of fmd, for the stress
    // f / flim = load x DeflectionFactor / (b h^3): the normative total
    // (assembled) or 1 (given loads, the load included).
    TRough DeflectionFactor;
    int FlimMagnitude = 0; // for the deflection
    bool FlimNegative = false;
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
