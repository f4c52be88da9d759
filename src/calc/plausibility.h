// Inputs and results a designer most likely did not mean: the calculation
// runs on them all the same (its report and arithmetic never change), and
// the calculation sheet and kalvera-batch's table flag them.
//
//   pitch 100 degrees         -> {Pitch}
//   span B "-800"             -> {SpanB}
//   spans 5000 / 800 at 30°   -> {UpliftC} (the end of span B lifts off)
#pragma once

#include "calc/rafter_input.h"
#include "calc/support_reactions.h"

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
    UpliftA,       // the reaction at the end of span A is negative
    UpliftB,       // the reaction at the middle support is negative
    UpliftC,       // the reaction at the end of span B is negative
};

// Pitch, spans, section, the load mode's fields, then the reactions. The section sizes are the
// whole millimetres the calculation read.
std::vector<TImplausible> ImplausibleInputs(const TRafterInput &input,
                                            const TSupportReactions &reactions);

} // namespace kalvera
