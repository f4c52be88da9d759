#include "calc/calculation.h"

namespace kalvera {

TCalculationOutcome Calculate(const TRafterRequest &request) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    TCalculation calculation;
    try {
        calculation.Input = ReadRafterInput(request);
        calculation.Loads = AssembleLoads(calculation.Input);
        calculation.Result = AnalyseRafter(request, calculation.Input, calculation.Loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.Message()};
    }
    return calculation;
}

} // namespace kalvera
