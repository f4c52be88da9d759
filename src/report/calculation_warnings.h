// Every warning of one successful calculation, in Russian, in the order the
// window, the page, the calculation sheet and kalvera-batch's table show
// them: the implausible inputs, then what the statics of the beam reveal.
// The one source of these texts; an empty list means nothing to warn of.
//
//   spans 3000 / 3000 at 30°, given loads  -> {}
//   the default request        -> {"Снег только на пролете А: реакция RC⊥ = −57,87 кг < 0 …"}
//   pitch 100                  -> {"Угол наклона 100° вне интервала (0°, 90°).", …}
#pragma once

#include "calc/calculation.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

std::vector<std::string> CalculationWarnings(const TCalculation &record,
                                             std::string_view decimalSymbol);

} // namespace kalvera
