// Every warning of one successful calculation, in Russian, in the order the
// window, the page, the calculation sheet and kalvera-batch's table show
// them: the implausible inputs, then what the statics of the beam reveal.
// The one source of these texts; an empty list means nothing to warn of.
//
//   the default request            -> {}
//   spans 5000 / 800 at 30°        -> {"Реакция RC = … < 0: …"}
#pragma once

#include "calc/calculation.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

std::vector<std::string> CalculationWarnings(const TCalculation &record,
                                             std::string_view decimalSymbol);

} // namespace kalvera
