#include "report/calculation.h"

#include "calc/loads.h"
#include "calc/rafter_input.h"

namespace kalvera {

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    TRafterResult result;
    try {
        TRafterInput input = ReadRafterInput(request);
        const TRafterLoads loads = AssembleLoads(input);
        result = AnalyseRafter(request, input, loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.what()};
    }
    // Only now, with nothing left to fail, is the previous report replaced.
    WriteReport(result, request.DecimalSymbol, box);
    return result;
}

} // namespace kalvera
