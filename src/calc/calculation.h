// One whole calculation, as the "Расчет" button runs it: check the request,
// convert its texts, assemble the loads and analyse the rafter.
//
// Calculate is the one entry point of every front end (the window, the batch
// tool, the calculation sheet, the browser page): the outcome holds either
// the message that stopped the calculation or everything it stored on its
// way, which the ten-line report, the sheet and the batch table present.
//
//   Calculate(DefaultRequest(","))  -> TCalculation, Result.Mmax 241.66...
//   a request with LEA ""           -> TMissingField "Укажите длину пролета А."
//   a request with LEA "abc"        -> TCalcFailure ConvertError
//
// Never throws a calculation failure, and touches nothing but its outcome:
// the caller's floating-point environment is left as it was.
#pragma once

#include "calc/analysis.h"
#include "calc/failure.h"
#include "calc/loads.h"
#include "calc/rafter_input.h"
#include "calc/request.h"

#include <string>
#include <variant>

namespace kalvera {

struct TCalcFailure {
    TFailureKind Kind;
    std::string Message; // e.g. "Floating point division by zero"
};

// Everything one successful calculation stored.
struct TCalculation {
    TRafterInput Input;
    TRafterLoads Loads;
    TRafterResult Result;
};

// TMissingField: a field is empty (show its message, focus the field).
// TCalcFailure: a conversion failed or the arithmetic faulted.
// TCalculation: the calculation ran to the end.
using TCalculationOutcome = std::variant<TMissingField, TCalcFailure, TCalculation>;

TCalculationOutcome Calculate(const TRafterRequest &request);

} // namespace kalvera
