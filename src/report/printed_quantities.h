// The numbers of a report exactly as it prints them, formatted once and
// shared by the report lines and kalvera-batch's quantity columns.
//
//   PrintQuantities(result, ",").Reserve -> "11,43"   (Reserve 0.114305 x 100)
#pragma once

#include "calc/analysis.h"

#include <string>
#include <string_view>

namespace kalvera {

// The one-decimal format for all but the reserve, which is Reserve x 100
// formed in extended precision in the two-decimal format, and printed only
// when the strength is ensured.
struct TPrintedQuantities {
    std::string Mmax;     // kg*m
    std::string Capacity; // kg*m
    std::string Reserve;  // percent; empty when the strength is not ensured
    std::string Fmax;     // cm
    std::string Flim;     // cm
    std::string W;        // cm3
    std::string I;        // cm4
    std::string fmd;      // MPa
};

// Software arithmetic only: the caller's floating-point environment is
// neither used nor changed, subnormal results included.
TPrintedQuantities PrintQuantities(const TRafterResult &result, std::string_view decimalSymbol);

} // namespace kalvera
