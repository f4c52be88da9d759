// One whole calculation, as the "Расчет" button runs it: check the request,
// convert, assemble the loads, analyse the rafter, write the report.
//
// Never throws a calculation failure: the outcome says which way it ended.
// The report box is cleared only when every step before the report has
// succeeded, so a failed run leaves the previous report in place. All of it,
// the report's arithmetic included, runs in the calculation's own
// floating-point environment (fp_environment.h): the caller's control words
// and flags, the x87 denormal flag among them, are as they were.
#pragma once

#include "calc/analysis.h"
#include "calc/failure.h"
#include "calc/request.h"
#include "report/printed_quantities.h"
#include "report/report.h"

#include <string>
#include <variant>

namespace kalvera {

struct TCalcFailure {
    TFailureKind Kind;
    std::string Message; // e.g. "Floating point division by zero"
};

// TMissingField: a field is empty (show its message, focus the field).
// TCalcFailure: a conversion failed or the arithmetic faulted.
// TRafterResult: the report has been written to the box.
using TCalculationOutcome = std::variant<TMissingField, TCalcFailure, TRafterResult>;

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box);
// The same, also handing over the printed quantities of the report when it
// is written (`printed` is left alone otherwise).
TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box,
                                   TPrintedQuantities &printed);

} // namespace kalvera
