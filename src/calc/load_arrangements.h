// The load arrangements of the two-span rafter leg: the continuous beam on
// three supports, spans LA and LB along the slope, under a uniform load
// across the rafter that may differ between the spans, because snow may
// lie on one side of the middle support only.
//
// Statics of the beam with q_A on span A and q_B on span B (three-moment
// equation, the end supports free to rotate):
//   M_B = (q_A LA^3 + q_B LB^3) / (8 (LA + LB))        hogging, positive
//   R_A = q_A LA / 2 - M_B / LA,   R_C = q_B LB / 2 - M_B / LB
//   R_B = q_A LA + q_B LB - R_A - R_C
//   shear beside B: Q_left = q_A LA / 2 + M_B / LA, Q_right = q_B LB / 2 + M_B / LB
// With the same load on both spans M_B is the calculation's own Mmax.
//
// In the assembled-loads mode there are three arrangements of the design
// load: snow on both spans (the calculation's case), the design snow on
// span A only and on span B only, the dead load with its factor on both
// spans in every one. In the given-loads mode the split into dead load and
// snow is not known, so only the first exists.
//
// Default request: snow on span A only lifts the beam off support C
// (R_C = -57.9 kg), which the uniform case (R_C = +134.4 kg) hides.
#pragma once

#include "calc/calculation.h"
#include "calc/extended_number.h"

#include <optional>
#include <vector>

namespace kalvera {

enum class TLoadArrangement {
    SnowOnBoth, // the whole load on both spans: the calculation's own case
    SnowOnA,    // snow on span A only, dead load on both (assembled loads)
    SnowOnB,    // snow on span B only, dead load on both (assembled loads)
};

// The largest sagging moment inside a span.
struct TSpanPeak {
    Extended X; // from the span's end support (A or C), m
    Extended M; // kg*m, sagging positive
};

// The largest sagging moment inside a span of length `span` under `q`, from
// the reaction at its end support: M(x) = R x - q x^2 / 2 peaks at x = R / q
// with R^2 / (2 q); none where that point is not inside the span.
std::optional<TSpanPeak> SpanPeakOf(Extended reaction, Extended q, Extended span);

// The statics of one arrangement. Reactions and shear forces are the
// components perpendicular to the slope; the vertical reaction that the
// support takes from a rafter resting on it is R / cos(alpha).
struct TArrangementStatics {
    TLoadArrangement Arrangement = TLoadArrangement::SnowOnBoth;
    Extended qA;            // load across span A, kg/m
    Extended qB;            // load across span B, kg/m
    Extended SupportMoment; // over support B, kg*m, hogging positive
    Extended RA, RB, RC;    // reactions perpendicular to the slope, kg
    Extended VA, VB, VC;    // the same as vertical forces, R / cos(alpha), kg
    Extended ShearLeft;     // shear force just left of B (span A's side), kg
    Extended ShearRight;    // shear force just right of B (span B's side), kg
    std::optional<TSpanPeak> PeakA;
    std::optional<TSpanPeak> PeakB;
};

struct TLoadArrangements {
    // False when the spans form no beam (a span not above zero, a value not
    // finite): then there are no cases.
    bool Valid = false;
    Extended DeadAcross; // the design dead load across the rafter, kg/m (assembled loads)
    std::vector<TArrangementStatics> Cases; // SnowOnBoth first
};

// The statics of the beam LA, LB under qA and qB with the cosine cosA, the
// support moment given (the calculation's own) or, when absent, formed.
TArrangementStatics TwoSpanStatics(Extended la, Extended lb, Extended qA, Extended qB,
                                   Extended cosA, std::optional<Extended> supportMoment = {});

// The design load's arrangements of a successful calculation. Never throws;
// touches no floating-point state.
TLoadArrangements DesignArrangements(const TCalculation &record);

// The largest support or span moment of any arrangement whose magnitude
// exceeds the checked support moment Mmax, if there is one.
struct TGoverningMoment {
    TLoadArrangement Arrangement;
    bool AtSupport; // over B; otherwise inside span A or B
    char Span;      // 'A' or 'B' for a span moment
    Extended M;     // kg*m, the sign as the arrangement gives it (sagging positive)
};
std::optional<TGoverningMoment> MomentAboveChecked(const TLoadArrangements &arrangements,
                                                   float checkedMoment);

// A support that a rafter lifts off in an arrangement: the check holds only
// with the rafter anchored there.
struct TUplift {
    TLoadArrangement Arrangement;
    char Support;      // 'A', 'B' or 'C'
    Extended Reaction; // perpendicular to the slope, kg, below zero
};
// By arrangement, then by support; none when every reaction is positive or zero.
std::vector<TUplift> UpliftsOf(const TLoadArrangements &arrangements);

// The component of the design load along the slope, which the bending check
// does not take: the vertical load on both horizontal projections turned
// along the rafter, N = qr (A + B) sin(alpha), with sin(alpha) the cosine of
// 90 degrees less the pitch, as the calculation forms cosines. Empty where
// the pitch gives no cosine. Default request: 276.18 (3 + 2) 0.5 = 690.4 kg.
struct TAlongSlope {
    Extended SinA;
    Extended N; // kg
};
std::optional<TAlongSlope> AlongSlopeForce(const TCalculation &record);

// The normative load's arrangements, for the elastic deflection.
TLoadArrangements NormativeArrangements(const TCalculation &record);

} // namespace kalvera
