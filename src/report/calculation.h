// One whole calculation, as the "Расчет" button runs it: check the request,
// convert, assemble the loads, analyse the rafter, write the report.
//
// Never throws a calculation failure: the outcome says which way it ended.
// The report box is cleared only when every step before the report has
// succeeded, so a failed run leaves the previous report in place. The
// caller's floating-point control words and flags are left as they were: the
// arithmetic is software, and the few steps that use the FP unit keep their
// own environment (calc/fp_environment.h).
#pragma once

#include "calc/analysis.h"
#include "calc/failure.h"
#include "calc/loads.h"
#include "calc/rafter_input.h"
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

// Everything one successful calculation stored on its way to the report:
// what the calculation sheet documents.
struct TCalculationRecord {
    TRafterInput Input;
    TRafterLoads Loads;
    TRafterResult Result;
};

using TRecordedOutcome = std::variant<TMissingField, TCalcFailure, TCalculationRecord>;

// RunCalculation, keeping the converted inputs and the loads as well.
TRecordedOutcome RunRecordedCalculation(const TRafterRequest &request, TReportBox &box);
TRecordedOutcome RunRecordedCalculation(const TRafterRequest &request, TReportBox &box,
                                        TPrintedQuantities &printed);

// The outcome as RunCalculation gives it.
TCalculationOutcome OutcomeOf(TRecordedOutcome outcome);

// The steps of RunRecordedCalculation without the report, with no box
// touched. Both runs above go through here, and so does section selection
// for every candidate, so its verdicts are those of "Расчет".
TRecordedOutcome RecordCalculation(const TRafterRequest &request);

// RecordCalculation's outcome as RunCalculation gives it.
TCalculationOutcome Calculate(const TRafterRequest &request);

} // namespace kalvera
