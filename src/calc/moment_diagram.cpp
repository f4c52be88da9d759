#include "calc/moment_diagram.h"

#include "calc/extended.h"
#include "calc/load_arrangements.h"
#include "calc/support_reactions.h"

namespace kalvera {

namespace {

// M(x) = R x - q x^2 / 2 of a span measured from its end support.
Extended SpanMoment(Extended reaction, Extended q, Extended x) {
    return reaction * x - q * x * x / 2;
}

std::optional<TMomentPoint> PeakOf(Extended reaction, Extended q, Extended span) {
    const std::optional<TSpanPeak> peak = SpanPeakOf(reaction, q, span);
    if (!peak)
        return std::nullopt;
    return TMomentPoint{ToFloat(peak->X), ToFloat(peak->M)};
}

} // namespace

TMomentDiagram MomentDiagramOf(const TRafterResult &result) {
    TMomentDiagram diagram;
    diagram.LA = result.LA;
    diagram.LB = result.LB;
    diagram.q = result.qrPerp;
    diagram.SupportMoment = result.Mmax;

    const Extended la = result.LA;
    const Extended lb = result.LB;
    const Extended q = result.qrPerp;
    const Extended m = result.Mmax;
    if (!(la > 0 && lb > 0 && IsFinite(la) && IsFinite(lb) && IsFinite(q) && IsFinite(m)))
        return diagram;

    const TSupportReactions reactions = SupportReactionsOf(result);
    const Extended reactionA = reactions.A;
    const Extended reactionC = reactions.C;
    diagram.ReactionA = ToFloat(reactionA);
    diagram.ReactionC = ToFloat(reactionC);
    diagram.PeakA = PeakOf(reactionA, q, la);
    if (auto peak = PeakOf(reactionC, q, lb)) {
        peak->X = ToFloat(la + lb - Extended{peak->X});
        diagram.PeakB = peak;
    }

    diagram.Curve.reserve(2 * kMomentPointsPerSpan + 1);
    for (int i = 0; i <= kMomentPointsPerSpan; ++i) {
        const Extended x = la * i / kMomentPointsPerSpan;
        diagram.Curve.push_back({ToFloat(x), ToFloat(SpanMoment(reactionA, q, x))});
    }
    // The middle support is the last point of span A; span B runs on from it.
    diagram.Curve.back().M = -result.Mmax;
    for (int i = kMomentPointsPerSpan - 1; i >= 0; --i) {
        const Extended fromEnd = lb * i / kMomentPointsPerSpan;
        diagram.Curve.push_back(
            {ToFloat(la + lb - fromEnd), ToFloat(SpanMoment(reactionC, q, fromEnd))});
    }
    return diagram;
}

} // namespace kalvera
