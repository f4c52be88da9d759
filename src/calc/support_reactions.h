// The support reactions of the two-span rafter leg under its design load:
// the continuous beam on three supports with the spans LA and LB along the
// slope and the uniform load qrPerp across the rafter, its support moment the
// calculation's own Mmax.
//
// From the statics of each span cut at the middle support, the uniform case
// of calc/load_arrangements.h:
//   RA = q LA / 2 - M / LA,   RC = q LB / 2 - M / LB,   RB = q (LA + LB) - RA - RC.
// A negative reaction is uplift: the rafter must be anchored there. With the
// default request (LA 3.464 m, LB 2.309 m, q 207.1 kg/m, M 241.7 kg*m):
// RA 288.9, RB 772.3, RC 134.4 kg.
#pragma once

#include "calc/analysis.h"
#include "calc/extended_number.h"

namespace kalvera {

struct TSupportReactions {
    Extended A; // end support of span A, kg
    Extended B; // middle support, kg
    Extended C; // end support of span B, kg
    bool Valid =
        false; // false when the spans are no beam (a span not above zero, a value not finite)
};

TSupportReactions SupportReactionsOf(const TRafterResult &result);

} // namespace kalvera
