// The elastic deflection of the two-span rafter leg as the continuous beam
// it is, beside the conservative value the deflection check uses (the
// longer span taken as simply supported, 5 q L^4 / (384 E I)).
//
// Each span is a simply supported beam under its uniform load q and the
// hogging moment M_B at the middle support; at x from its end support
//   w(x) = q x (L^3 - 2 L x^2 + x^3) / (24 E I) - M_B x (L^2 - x^2) / (6 E I L),
// downward positive. The largest |w| over both spans and over the
// arrangements of the normative load (calc/load_arrangements.h) is the
// beam's deflection. With q in kg/cm, L and x in cm, E in kg/cm2 (E0 kmod,
// as the check uses it) and I in cm4, w is in cm.
//
// Default request: 1.42 cm in span A with snow on span A only, against the
// check's 2.26 cm.
#pragma once

#include "calc/calculation.h"
#include "calc/extended_number.h"
#include "calc/load_arrangements.h"

#include <optional>

namespace kalvera {

struct TContinuousDeflection {
    Extended F;                   // the largest deflection, cm (downward positive)
    char Span = 'A';              // 'A' or 'B'
    Extended X;                   // from the span's end support, m
    TLoadArrangement Arrangement; // of the normative load
};

// Empty when the spans form no beam or the stiffness is not above zero.
// Never throws; touches no floating-point state.
std::optional<TContinuousDeflection> ContinuousDeflection(const TCalculation &record);

// w(x) of one span, cm: q kg/cm, span and x cm, moment kg*cm, stiffness E I kg*cm2.
Extended SpanDeflection(Extended q, Extended span, Extended moment, Extended stiffness, Extended x);

} // namespace kalvera
