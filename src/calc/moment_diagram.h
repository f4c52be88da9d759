// The bending-moment diagram of the two-span rafter leg for the calculation
// sheet: a beam on three supports with the spans LA and LB along the slope,
// under the uniform design load q across the rafter.
//
// The support moment is the calculation's own Mmax. The span moments follow
// from the statics of the same beam: the end reaction R_A = q LA / 2 - M / LA
// gives M(x) = R_A x - q x^2 / 2, largest at x = R_A / q with R_A^2 / (2 q)
// where that point lies inside the span; span B likewise from its far end.
// Sagging moments are positive, so the support moment enters as -Mmax.
#pragma once

#include "calc/analysis.h"

#include <optional>
#include <vector>

namespace kalvera {

struct TMomentPoint {
    float X; // distance along the slope from the end support of span A, m
    float M; // bending moment, kg*m, sagging positive
};

struct TMomentDiagram {
    float LA = 0;                      // span A along the slope, m
    float LB = 0;                      // span B along the slope, m
    float q = 0;                       // design load across the rafter, kg/m
    float SupportMoment = 0;           // over the middle support, kg*m (as Mmax)
    float ReactionA = 0;               // end support of span A, kg
    float ReactionC = 0;               // end support of span B, kg
    std::optional<TMomentPoint> PeakA; // largest moment inside span A
    std::optional<TMomentPoint> PeakB; // largest moment inside span B
    // The diagram from end to end, support moment included; empty when the
    // spans are no drawable beam (a span not above zero, a value not finite).
    std::vector<TMomentPoint> Curve;
};

inline constexpr int kMomentPointsPerSpan = 24; // segments of each parabola

TMomentDiagram MomentDiagramOf(const TRafterResult &result);

} // namespace kalvera
