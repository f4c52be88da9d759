#include "report/calculation.h"

namespace kalvera {

TRecordedOutcome RunRecordedCalculation(const TRafterRequest &request, TReportBox &box) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    TCalculationRecord record;
    try {
        record.Input = ReadRafterInput(request);
        record.Loads = AssembleLoads(record.Input);
        record.Result = AnalyseRafter(request, record.Input, record.Loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.what()};
    }
    // Only now, with nothing left to fail, is the previous report replaced.
    WriteReport(record.Result, request.DecimalSymbol, box);
    return record;
}

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box) {
    return OutcomeOf(RunRecordedCalculation(request, box));
}

TCalculationOutcome OutcomeOf(TRecordedOutcome outcome) {
    if (auto *record = std::get_if<TCalculationRecord>(&outcome))
        return record->Result;
    if (auto *missing = std::get_if<TMissingField>(&outcome))
        return *missing;
    return std::get<TCalcFailure>(std::move(outcome));
}

} // namespace kalvera
