#include "report/calculation.h"

namespace kalvera {

TRecordedOutcome RecordCalculation(const TRafterRequest &request) {
    if (std::optional<TMissingField> missing = CheckRequest(request))
        return *missing;

    TCalculationRecord record;
    try {
        record.Input = ReadRafterInput(request);
        record.Loads = AssembleLoads(record.Input);
        record.Result = AnalyseRafter(request, record.Input, record.Loads);
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.Message()};
    }
    return record;
}

TCalculationOutcome Calculate(const TRafterRequest &request) {
    return OutcomeOf(RecordCalculation(request));
}

TRecordedOutcome RunRecordedCalculation(const TRafterRequest &request, TReportBox &box,
                                        TPrintedQuantities &printed) {
    TRecordedOutcome outcome = RecordCalculation(request);
    if (const auto *record = std::get_if<TCalculationRecord>(&outcome)) {
        printed = PrintQuantities(record->Result, request.DecimalSymbol);
        // Only a finished analysis, with nothing left to fail, replaces the previous report.
        WriteReport(record->Result, printed, box);
    }
    return outcome;
}

TRecordedOutcome RunRecordedCalculation(const TRafterRequest &request, TReportBox &box) {
    TPrintedQuantities printed;
    return RunRecordedCalculation(request, box, printed);
}

TCalculationOutcome RunCalculation(const TRafterRequest &request, TReportBox &box,
                                   TPrintedQuantities &printed) {
    return OutcomeOf(RunRecordedCalculation(request, box, printed));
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
