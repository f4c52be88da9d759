#include "web/page_calculation.h"

#include "calc/failure.h"
#include "report/failure_box_text.h"
#include "report/report.h"
#include "report/sheet_builder.h"

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

namespace kalvera::web {

TPageOutcome Failure(std::string error, std::string message) {
    TPageOutcome outcome;
    outcome.Kind = TPageOutcomeKind::Failure;
    outcome.Error = std::move(error);
    TFailureBoxText box = FailureBoxText(message);
    outcome.Message = std::move(message);
    outcome.BoxText = std::move(box.Text);
    outcome.BoxDetails = std::move(box.Whole);
    return outcome;
}

TPageOutcome TPageSession::Run(TRafterRequest &request) {
    try {
        return Calculate(request);
    } catch (const std::exception &error) {
        return Failure({}, error.what());
    }
}

TPageOutcome TPageSession::Calculate(TRafterRequest &request) {
    TPageOutcome outcome;
    TCalculationOutcome calculated = kalvera::Calculate(request);
    if (ReportOutcome(calculated, request.DecimalSymbol, box_)) {
        outcome.Kind = TPageOutcomeKind::Report;
        // Neither step can fail, as neither allocates, so the sheet never
        // pairs this request with the last calculation.
        static_assert(std::is_nothrow_move_constructible_v<TCalculation> &&
                      std::is_nothrow_move_assignable_v<TCalculation>);
        static_assert(std::is_nothrow_swappable_v<TRafterRequest>);
        lastCalculation_ = std::get<TCalculation>(std::move(calculated));
        std::swap(lastRequest_, request);
    } else if (const auto *missing = std::get_if<TMissingField>(&calculated)) {
        outcome.Kind = TPageOutcomeKind::Missing;
        outcome.Field = InputFieldName(missing->Field);
        outcome.Message = missing->Message;
        outcome.BoxText = missing->Message;
    } else {
        const auto &failure = std::get<TCalcFailure>(calculated);
        return Failure(std::string(FailureKindName(failure.Kind)), failure.Message);
    }
    return outcome;
}

std::optional<TSheet> TPageSession::LastSheet(const TSheetStamp &stamp) const {
    if (!lastCalculation_)
        return std::nullopt;
    return BuildSheet(lastRequest_, *lastCalculation_, stamp);
}

} // namespace kalvera::web
