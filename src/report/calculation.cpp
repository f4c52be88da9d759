#include "report/calculation.h"

#include "calc/loads.h"
#include "calc/rafter_input.h"

namespace kalvera {

TCalculationOutcome Calculate(const TRafterRequest &request) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    try {
        TRafterInput input = ReadRafterInput(request);
        const TRafterLoads loads = AssembleLoads(input);
        return AnalyseRafter(request, input, loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.what()};
    }
}

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box) {
    TCalculationOutcome outcome = Calculate(request);
    // Only a finished analysis, with nothing left to fail, replaces the previous report.
    if (const auto *result = std::get_if<TRafterResult>(&outcome))
        WriteReport(*result, request.DecimalSymbol, box);
    return outcome;
}

} // namespace kalvera
