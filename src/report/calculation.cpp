#include "report/calculation.h"

#include "calc/fp_environment.h"
#include "calc/loads.h"
#include "calc/rafter_input.h"

namespace kalvera {

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box) {
    TPrintedQuantities printed;
    return RunCalculation(request, box, printed);
}

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box,
                                   TPrintedQuantities &printed) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    TFpEnvironmentScope environment;
    TRafterResult result;
    try {
        TRafterInput input = ReadRafterInput(request);
        const TRafterLoads loads = AssembleLoads(input);
        result = AnalyseRafter(request, input, loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.Message()};
    }
    printed = PrintQuantities(result, request.DecimalSymbol);
    // Only now, with nothing left to fail, is the previous report replaced.
    WriteReport(result, printed, box);
    return result;
}

} // namespace kalvera
