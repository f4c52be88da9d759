// The calculation sheet's and kalvera-batch's words for the implausible
// inputs and results of one calculation (calc/plausibility.h), in Russian.
//
//   pitch 100:        "Угол наклона 100° вне интервала (0°, 90°)."
//   span B -800:      "Пролет В, мм: -800 — не больше нуля."
//   reaction C < 0:   "Реакция RC = -662,1 кг < 0: стропильная нога отрывается от опоры C,
//   закрепите ее от подъема (анкеровка)."
#pragma once

#include "calc/plausibility.h"
#include "calc/rafter_input.h"
#include "calc/support_reactions.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

std::vector<std::string> PlausibilityTexts(const TRafterInput &input,
                                           const TSupportReactions &reactions,
                                           std::string_view decimalSymbol);

} // namespace kalvera
