// What a project's element list says of each rafter beside its mark, and
// in which of the report's colours:
//
//   never calculated, or changed since      -> "не рассчитан", grey
//   both checks pass                        -> "проходит", green
//   strength fails                          -> "прочность не обеспечена", red
//   strength holds, deflection fails        -> "прогиб не проходит", red
//   its fields end in a message             -> "не рассчитывается", red; the
//                                              message is the element's detail
#pragma once

#include "calc/calculation.h"

#include <string>

namespace kalvera {

enum class TVerdictShade { Grey, Green, Red };

struct TElementVerdict {
    std::string Text = "не рассчитан";
    TVerdictShade Shade = TVerdictShade::Grey;
    std::string Detail; // the message that stopped the calculation, else ""
};

TElementVerdict ElementVerdict(const TCalculationOutcome &outcome);

// "СН-1 — проходит": the list's line for an element (the mark as the title
// block shows it).
std::string ElementLine(const std::string &mark, const TElementVerdict &verdict);

} // namespace kalvera
