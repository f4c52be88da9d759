#include "calc/section_screen.h"

#include "calc/design_constants.h"
#include "calc/unit_factors.h"

#include <cstdint>

namespace kalvera {

namespace {

// The widening of an estimate before it is compared: 2^-11 of it, against
// an error below 2^-14.9 (the exact steps) plus 2^-19 (the estimate).
constexpr int kMarginShift = 11;
// Stored values the bound covers: normal floats far from overflow.
constexpr int kLeastStored = -120;
constexpr int kMostStored = 119;
// A total of loads whose own-weight part, or the sum of the other parts'
// sizes, is 2^7 times the total or more has cancelled too far for the bound.
constexpr int kMostCancellation = 7;
// Sections up to this side, mm (some a kilometre), are screened: then b h^2
// fits 64 bits, and the widths and heights in metres, the section modulus
// and the moment of inertia are normal floats far from overflow, which the
// screen need not check.
constexpr std::int32_t kLargestSide = (std::int32_t{1} << 20) - 1;

constexpr TRough kDeadLoadFactorRough = TRough::Of(Extended(kDeadLoadFactor));
constexpr TRough kStressFactorRough = TRough::Of(kStressFactor);
constexpr TRough kCubicCentimetresRough = TRough::Of(kCubicCentimetresPerCubicMillimetre);
// 0.0001 / 12: b h^3 in mm^4 to cm^4 over 12.
constexpr TRough kInertiaFactor =
    TRough::Of(Extended(kQuarticCentimetresPerQuarticMillimetre)) * TRough::Of(kOneTwelfth);
constexpr TRough kPercent = TRough::Of(std::int64_t{100});
// 1 -+ 2^-11: a ratio below the first is certainly below 1 in the exact
// calculation, one above the second certainly above.
constexpr TRough kBelowOne = TRough::Of(std::int64_t{1}).Narrowed(kMarginShift);
constexpr TRough kAboveOne = TRough::Of(std::int64_t{1}).Widened(kMarginShift);

bool Storable(TRough x) {
    return !x.IsZero() && x.Magnitude() >= kLeastStored && x.Magnitude() <= kMostStored;
}

// A product of estimates whose magnitudes sum to `magnitude` lies in
// [2^magnitude, 2^(magnitude + factors)): storable when that range is.
bool ProductStorable(int magnitude, int factors) {
    return magnitude >= kLeastStored && magnitude + factors - 1 <= kMostStored;
}

TRough Upper(TRough x) {
    return x.IsNegative() ? x.Narrowed(kMarginShift) : x.Widened(kMarginShift);
}
TRough Lower(TRough x) {
    return x.IsNegative() ? x.Widened(kMarginShift) : x.Narrowed(kMarginShift);
}

TRough Size(TRough x) {
    return x.IsNegative() ? -x : x;
}

// own + others, the total of loads the calculation forms as
// ((own + first) + second) + third; false when it cancels too far. Every
// partial sum is at most |own| + the others' sizes.
bool Total(TRough own, TRough others, TRough othersSize, TRough &total) {
    total = own + others;
    if (!Storable(total))
        return false;
    return (own.IsZero() || own.Magnitude() - total.Magnitude() < kMostCancellation) &&
           (othersSize.IsZero() || othersSize.Magnitude() - total.Magnitude() < kMostCancellation);
}

} // namespace

TUseBounds FailedUses(const TScreenOutcome &outcome) {
    // The larger use, as the selection takes it: max(sigma / fmd, f / flim) x 100.
    const TRough larger =
        (outcome.StrengthRatio < outcome.DeflectionRatio ? outcome.DeflectionRatio
                                                         : outcome.StrengthRatio) *
        kPercent;
    return {Lower(larger), Upper(larger)};
}

std::optional<TScreenShared> PrepareScreen(const TRafterInput &input, const TRafterLoads &loads,
                                           const TBeamGeometry *geometry, const TRafterResult *beam,
                                           const TSpanTerms &span) {
    TScreenShared shared;
    shared.GivenLoads = beam != nullptr;
    // The loads' factors: the moment per unit of design load and the
    // deflection per unit of normative load (assembled), or the given
    // beam's moment and load.
    TRough moment;
    TRough deflectionLoad;
    if (beam != nullptr) {
        moment = TRough::Of(beam->Mmax);
        deflectionLoad = TRough::Of(beam->qnPerp);
        if (!Storable(moment) || !Storable(deflectionLoad))
            return std::nullopt;
    } else {
        const TRough cosA = TRough::Of(loads.CosA);
        const TRough divisor = TRough::Of(geometry->MomentDivisor);
        if (!Storable(cosA) || divisor.IsZero())
            return std::nullopt;
        const TRough metres = TRough::Of(kMetresPerMillimetre);
        shared.SelfWeightPerArea = metres * metres * TRough::Of(kTimberDensity) / cosA;
        const TRough obr = TRough::Of(loads.GObr);
        const TRough pokr = TRough::Of(loads.GPokr);
        const TRough snow = TRough::Of(loads.SnowQ);
        shared.OtherLoads = obr + pokr + snow;
        shared.OtherLoadsSize = Size(obr) + Size(pokr) + Size(snow);
        const TRough designObr = TRough::Of(loads.DesignObr);
        const TRough designPokr = TRough::Of(loads.DesignPokr);
        const TRough designSnow = TRough::Of(loads.DesignSnow);
        shared.OtherDesignLoads = designObr + designPokr + designSnow;
        shared.OtherDesignLoadsSize = Size(designObr) + Size(designPokr) + Size(designSnow);
        const TRough cosSquared = cosA * cosA;
        moment = cosSquared * TRough::Of(geometry->CubeSum) / divisor;
        deflectionLoad = cosSquared;
        if (moment.IsZero())
            return std::nullopt;
        shared.CosSquaredMagnitude = cosSquared.Magnitude();
        shared.MomentMagnitude = moment.Magnitude();
    }
    const TRough flim = TRough::Of(span.Flim);
    if (!Storable(flim))
        return std::nullopt;
    shared.FlimMagnitude = flim.Magnitude();
    shared.FlimNegative = flim.IsNegative();
    // sigma = M x 10 / W with W = (b h^2 / 6) x 0.001.
    const TRough stress = moment * kStressFactorRough / kCubicCentimetresRough;
    for (int sizeClass = 1; sizeClass <= 3; ++sizeClass) {
        const TRough fmd = TRough::Of(DesignResistance(ClassResistance(sizeClass, input.Sort)));
        if (fmd.IsZero())
            return std::nullopt; // no such grade: every candidate divides by zero
        shared.StrengthFactor[sizeClass - 1] = stress / fmd;
        shared.ResistanceMagnitude[sizeClass - 1] = fmd.Magnitude();
    }
    // f = Lmax^4 x 5 q 0.01 / (384 E I kmod) with I = b h^3 x 0.0001 / 12.
    shared.DeflectionFactor = TRough::Of(span.LmaxFourth) * TRough::Of(kDeflectionFactor) *
                              deflectionLoad * TRough::Of(Extended(kKilogramsPerCentimetre)) /
                              (TRough::Of(kDeflectionDivisor) * kInertiaFactor *
                               TRough::Of(Extended(kModificationFactor)) * flim);
    return shared;
}

TScreenOutcome ScreenSection(const TScreenShared &shared, const TSection &section) {
    const TScreenOutcome unsure;
    const std::int32_t b = section.B;
    const std::int32_t h = section.H;
    if (b < 1 || h < 1 || b > kLargestSide || h > kLargestSide)
        return unsure;
    const std::int64_t area = std::int64_t{b} * h;
    const std::int64_t areaTimesHeight = area * h;
    const std::int64_t cubicMillimetres = areaTimesHeight / kSectionModulusDivisor;
    if (cubicMillimetres == 0)
        return unsure; // a section modulus of zero

    // The loads: the rafter's own weight and the totals (loads.cpp); their
    // stored steps across the rafter and the moment (analysis.cpp) are the
    // totals times shared factors, checked by magnitude.
    TRough strengthLoad = TRough::Of(std::int64_t{1});
    TRough deflectionLoad = strengthLoad;
    if (!shared.GivenLoads) {
        const TRough gStr = TRough::Of(area) * shared.SelfWeightPerArea;
        const TRough designStr = gStr * kDeadLoadFactorRough;
        if (!Storable(gStr) || !Storable(designStr) ||
            !Total(gStr, shared.OtherLoads, shared.OtherLoadsSize, deflectionLoad) ||
            !Total(designStr, shared.OtherDesignLoads, shared.OtherDesignLoadsSize, strengthLoad) ||
            !ProductStorable(deflectionLoad.Magnitude() + shared.CosSquaredMagnitude, 2) ||
            !ProductStorable(strengthLoad.Magnitude() + shared.CosSquaredMagnitude, 2) ||
            !ProductStorable(strengthLoad.Magnitude() + shared.MomentMagnitude, 2))
            return unsure;
    }

    // The section's checks (analysis.cpp, CheckSection), as ratios to their
    // limits: sigma / fmd and f / flim.
    const int sizeClass = SectionSizeClass(b, h) - 1;
    const TRough strengthRatio =
        strengthLoad * shared.StrengthFactor[sizeClass] / TRough::Of(cubicMillimetres);
    const TRough deflectionRatio = deflectionLoad * shared.DeflectionFactor /
                                   (TRough::Of(areaTimesHeight) * TRough::Of(std::int64_t{h}));
    // sigma and f are the ratios times fmd and flim; the reserve
    // (fmd - sigma) / sigma, formed when the ratio is at most 1, stays below
    // 2^117 while the ratio is at least 2^-115.
    if (!Storable(strengthRatio) || strengthRatio.Magnitude() < -115 ||
        !ProductStorable(strengthRatio.Magnitude() + shared.ResistanceMagnitude[sizeClass], 2) ||
        !ProductStorable(deflectionRatio.Magnitude() + shared.FlimMagnitude, 2))
        return unsure;

    // StrengthOk is sigma < fmd, DeflectionOk flim > f: each ratio clear of 1
    // by the margin, on the side the limit's sign decides (fmd is positive;
    // flim is negative when the slope lengths are, on a pitch whose cosine is).
    const bool strengthPasses = strengthRatio < kBelowOne;
    const bool strengthFails = strengthRatio > kAboveOne;
    const bool deflectionPasses =
        shared.FlimNegative ? deflectionRatio > kAboveOne : deflectionRatio < kBelowOne;
    const bool deflectionFails =
        shared.FlimNegative ? deflectionRatio < kBelowOne : deflectionRatio > kAboveOne;
    if (strengthPasses && deflectionPasses)
        return {TScreenVerdict::Passes, {}, {}};
    if (!strengthFails && !deflectionFails)
        return unsure;
    return {TScreenVerdict::Fails, strengthRatio, deflectionRatio};
}

} // namespace kalvera
