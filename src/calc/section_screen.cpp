#include "calc/section_screen.h"

#include "calc/design_constants.h"
#include "calc/extended.h"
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
    TRough::Of(Extended(kQuarticCentimetresPerMillimetreFactor)) * TRough::Of(kOneTwelfth);
constexpr TRough kPercent = TRough::Of(std::int64_t{100});
// 1 -+ 2^-11: a ratio below the first is certainly below 1 in the exact
// calculation, one above the second certainly above.
constexpr TRough kBelowOne = TRough::Of(std::int64_t{1}).Narrowed(kMarginShift);
constexpr TRough kAboveOne = TRough::Of(std::int64_t{1}).Widened(kMarginShift);

bool Storable(TRough x) {
    return !x.IsZero() && x.Magnitude() >= kLeastStored && x.Magnitude() <= kMostStored;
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

std::optional<TScreenShared> PrepareScreen(const TRafterInput &input, const TRafterLoads &loads,
                                           const TBeamGeometry *geometry, const TRafterResult *beam,
                                           const TSpanTerms &span) {
    TScreenShared shared;
    shared.GivenLoads = beam != nullptr;
    if (beam != nullptr) {
        shared.qnPerp = TRough::Of(beam->qnPerp);
        shared.Mmax = TRough::Of(beam->Mmax);
        if (!Storable(shared.qnPerp) || !Storable(shared.Mmax))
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
        shared.CosSquared = cosA * cosA;
        shared.MomentPerLoad = TRough::Of(geometry->CubeSum) / divisor;
    }
    shared.DeflectionPerLoad =
        TRough::Of(span.LmaxFourth) * TRough::Of(kDeflectionFactor) *
        TRough::Of(Extended(kKilogramsPerCentimetre)) /
        (TRough::Of(kDeflectionDivisor) * TRough::Of(Extended(kModificationFactor)));
    for (int sizeClass = 1; sizeClass <= 3; ++sizeClass)
        shared.Resistance[sizeClass - 1] = TRough::Of(Store(
            Extended{ClassResistance(sizeClass, input.Sort)} * Extended(kModificationFactor)));
    shared.Flim = TRough::Of(span.Flim);
    if (!Storable(shared.Flim))
        return std::nullopt;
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

    // The loads across the rafter and the support moment: the rafter's own
    // weight and the totals (loads.cpp), then the beam (analysis.cpp).
    TRough qnPerp = shared.qnPerp;
    TRough mmax = shared.Mmax;
    if (!shared.GivenLoads) {
        const TRough gStr = TRough::Of(area) * shared.SelfWeightPerArea;
        const TRough designStr = gStr * kDeadLoadFactorRough;
        TRough qn;
        TRough qr;
        if (!Storable(gStr) || !Storable(designStr) ||
            !Total(gStr, shared.OtherLoads, shared.OtherLoadsSize, qn) ||
            !Total(designStr, shared.OtherDesignLoads, shared.OtherDesignLoadsSize, qr))
            return unsure;
        qnPerp = qn * shared.CosSquared;
        const TRough qrPerp = qr * shared.CosSquared;
        mmax = qrPerp * shared.MomentPerLoad;
        if (!Storable(qnPerp) || !Storable(qrPerp) || !Storable(mmax))
            return unsure;
    }

    // The section's own checks (analysis.cpp, CheckSection).
    const std::int64_t cubicMillimetres = areaTimesHeight / kSectionModulusDivisor;
    const TRough fmd = shared.Resistance[SectionSizeClass(b, h) - 1];
    if (cubicMillimetres == 0 || fmd.IsZero())
        return unsure; // a section modulus of zero, or no such grade
    const TRough w = TRough::Of(cubicMillimetres) * kCubicCentimetresRough;
    const TRough sigma = mmax * kStressFactorRough / w;
    const TRough ratio = sigma / fmd;
    // The reserve (fmd - sigma) / sigma, formed when the ratio is at most 1,
    // stays below 2^117 while the ratio is at least 2^-115.
    if (!Storable(sigma) || !Storable(ratio) || ratio.Magnitude() < -115)
        return unsure;
    const TRough inertia =
        TRough::Of(areaTimesHeight) * TRough::Of(std::int64_t{h}) * kInertiaFactor;
    const TRough fmax = shared.DeflectionPerLoad * qnPerp / inertia;
    if (!Storable(fmax))
        return unsure;
    const TRough deflectionRatio = fmax / shared.Flim;

    // StrengthOk is sigma < fmd, DeflectionOk flim > fmax: each ratio clear
    // of 1 by the margin, on the side the check's sign decides (fmd is
    // positive; flim is negative when the slope lengths are, on a pitch
    // whose cosine is).
    const bool strengthPasses = ratio < kBelowOne;
    const bool strengthFails = ratio > kAboveOne;
    const bool flimPositive = !shared.Flim.IsNegative();
    const bool deflectionPasses =
        flimPositive ? deflectionRatio < kBelowOne : deflectionRatio > kAboveOne;
    const bool deflectionFails =
        flimPositive ? deflectionRatio > kAboveOne : deflectionRatio < kBelowOne;
    if (strengthPasses && deflectionPasses)
        return {TScreenVerdict::Passes, {}, {}};
    if (!strengthFails && !deflectionFails)
        return unsure;
    // The larger use, as the selection takes it: max(ratio, f / flim) x 100.
    const TRough larger = (ratio < deflectionRatio ? deflectionRatio : ratio) * kPercent;
    return {TScreenVerdict::Fails, Lower(larger), Upper(larger)};
}

} // namespace kalvera
