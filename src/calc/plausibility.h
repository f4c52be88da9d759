// Inputs a designer most likely did not mean, or that leave the model: the
// calculation runs on them all the same (its report and arithmetic never
// change), and every front end shows the warnings. An input out of range
// makes the result meaningless (the sheet's conclusions say so); a note
// only tells what the calculation does not cover. Uplift at a support comes
// from the statics (calc/load_arrangements.h).
//
//   pitch 100 degrees         -> {Pitch}
//   span B "-800"             -> {SpanB}
//   span A "45000"            -> {SpanALong}
//   pitch 65 degrees          -> {SteepPitch}  (a note)
#pragma once

#include "calc/rafter_input.h"

#include <vector>

namespace kalvera {

enum class TImplausible {
    Pitch,         // not inside (0, 90) degrees
    SpanA,         // not above zero
    SpanB,         // not above zero
    SectionWidth,  // not above zero
    SectionHeight, // not above zero
    RafterSpacing, // not above zero                   (assembled loads)
    BattenWidth,   // not above zero                   (assembled loads)
    BattenHeight,  // not above zero                   (assembled loads)
    BattenSpacing, // not above zero                   (assembled loads)
    Roofing,       // not above zero                   (assembled loads)
    Snow,          // not above zero                   (assembled loads)
    SnowFactor,    // not above zero                   (assembled loads)
    DesignLoad,    // not above zero                   (given loads)
    NormativeLoad, // not above zero                   (given loads)
    SpanALong,     // above kLongestSpanMetres
    SpanBLong,     // above kLongestSpanMetres
    // Notes: the result stands, but the designer must know.
    SteepPitch,       // kNoSnowFrom degrees or more: no snow (mu = 0), wind may govern (assembled)
    OutsideCatalogue, // width or height outside the standard sections' range
};

// The longest span taken as a rafter's, m: 30 000 mm.
inline constexpr int kLongestSpanMetres = 30;

// Whether the kind makes the calculation's result meaningless (not a note).
bool InvalidatesResult(TImplausible kind);

// Pitch, spans, section, the load mode's fields, then the notes. The section
// sizes are the whole millimetres the calculation read.
std::vector<TImplausible> ImplausibleInputs(const TRafterInput &input);

} // namespace kalvera
