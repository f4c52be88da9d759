#include "calc/continuous_deflection.h"

#include "calc/design_constants.h"
#include "calc/unit_factors.h"

namespace kalvera {

namespace {

constexpr int kSamplesPerSpan = 32;                     // coarse search for the largest |w|
constexpr int kRefinementSteps = 80;                    // golden-section steps around it
constexpr double kGoldenFraction = 0.38196601125010515; // (3 - sqrt 5) / 2

Extended Magnitude(Extended value) {
    return value < 0 ? -value : value;
}

struct TSpanMaximum {
    Extended F;
    Extended X; // cm
};

// The largest |w| of one span: the best of evenly spaced points, then a
// golden-section search between its neighbours, where |w| has one peak.
TSpanMaximum LargestOfSpan(Extended q, Extended span, Extended moment, Extended stiffness) {
    const auto w = [&](Extended x) { return SpanDeflection(q, span, moment, stiffness, x); };
    int best = 0;
    Extended bestMagnitude = 0;
    for (int i = 0; i <= kSamplesPerSpan; ++i) {
        const Extended magnitude = Magnitude(w(span * i / kSamplesPerSpan));
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            best = i;
        }
    }
    Extended low = span * (best > 0 ? best - 1 : 0) / kSamplesPerSpan;
    Extended high = span * (best < kSamplesPerSpan ? best + 1 : kSamplesPerSpan) / kSamplesPerSpan;
    for (int step = 0; step < kRefinementSteps; ++step) {
        const Extended a = low + (high - low) * Extended(kGoldenFraction);
        const Extended b = high - (high - low) * Extended(kGoldenFraction);
        if (Magnitude(w(a)) < Magnitude(w(b)))
            low = a;
        else
            high = b;
    }
    const Extended x = (low + high) / 2;
    return {w(x), x};
}

} // namespace

Extended SpanDeflection(Extended q, Extended span, Extended moment, Extended stiffness,
                        Extended x) {
    const Extended load =
        q * x * (span * span * span - 2 * span * x * x + x * x * x) / (24 * stiffness);
    const Extended lift = moment * x * (span * span - x * x) / (6 * stiffness * span);
    return load - lift;
}

std::optional<TContinuousDeflection> ContinuousDeflection(const TCalculation &record) {
    const TRafterResult &r = record.Result;
    const TLoadArrangements arrangements = NormativeArrangements(record);
    const Extended stiffness =
        Extended{kElasticModulusKgPerSquareCentimetre} * Extended(kModificationFactor) * r.I;
    if (!arrangements.Valid || !(stiffness > 0) || !IsFinite(stiffness))
        return std::nullopt;
    const Extended la = Extended{r.LA} * kCentimetresPerMetre;
    const Extended lb = Extended{r.LB} * kCentimetresPerMetre;
    const Extended perCm = Extended(kKilogramsPerCentimetre);
    std::optional<TContinuousDeflection> largest;
    for (const TArrangementStatics &c : arrangements.Cases) {
        const Extended moment = c.SupportMoment * kCentimetresPerMetre;
        const TSpanMaximum a = LargestOfSpan(c.qA * perCm, la, moment, stiffness);
        const TSpanMaximum b = LargestOfSpan(c.qB * perCm, lb, moment, stiffness);
        const bool inA = !(Magnitude(b.F) > Magnitude(a.F));
        const TSpanMaximum &m = inA ? a : b;
        if (!largest || Magnitude(m.F) > Magnitude(largest->F))
            largest = TContinuousDeflection{m.F, inA ? 'A' : 'B', m.X / kCentimetresPerMetre,
                                            c.Arrangement};
    }
    if (largest && !IsFinite(largest->F))
        return std::nullopt;
    return largest;
}

} // namespace kalvera
