// The words for the implausible inputs of one calculation
// (calc/plausibility.h), in Russian, in the order ImplausibleInputs gives
// them; every front end shows them through report/calculation_warnings.h.
//
//   pitch 100:        "Угол наклона 100° вне интервала (0°, 90°)."
//   span B -800:      "Пролет В, мм: -800 — не больше нуля."
//   span A 45000:     "Пролет А, мм: 45000 — больше 30000: …"
#pragma once

#include "calc/plausibility.h"
#include "calc/rafter_input.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

std::vector<std::string> PlausibilityTexts(const TRafterInput &input,
                                           std::string_view decimalSymbol);

// The texts of the inputs that make the result meaningless (every kind but
// the notes), joined; empty when the result stands.
std::string InvalidityReason(const TRafterInput &input, std::string_view decimalSymbol);

} // namespace kalvera
