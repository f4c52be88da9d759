#include "web/page_calculation.h"

#include "calc/failure.h"
#include "report/report.h"

#include <variant>

namespace kalvera::web {

std::string FailureBoxText(std::string_view message) {
    std::string text(message);
    // In UTF-8 every byte of a character beyond ASCII sorts after ".", as the
    // character itself does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

TPageOutcome TPageSession::Run(const TRafterRequest &request) {
    TPageOutcome outcome;
    TCalculationOutcome calculated = Calculate(request);
    if (ReportOutcome(calculated, request.DecimalSymbol, box_)) {
        outcome.Kind = TPageOutcomeKind::Report;
        lastRequest_ = request;
        lastCalculation_ = std::get<TCalculation>(std::move(calculated));
    } else if (const auto *missing = std::get_if<TMissingField>(&calculated)) {
        outcome.Kind = TPageOutcomeKind::Missing;
        outcome.Field = InputFieldName(missing->Field);
        outcome.Message = missing->Message;
        outcome.BoxText = missing->Message;
    } else {
        const auto &failure = std::get<TCalcFailure>(calculated);
        outcome.Kind = TPageOutcomeKind::Failure;
        outcome.Error = FailureKindName(failure.Kind);
        outcome.Message = failure.Message;
        outcome.BoxText = FailureBoxText(failure.Message);
    }
    return outcome;
}

std::optional<TSheet> TPageSession::LastSheet(const TSheetStamp &stamp) const {
    if (!lastCalculation_)
        return std::nullopt;
    return BuildSheet(*lastRequest_, *lastCalculation_, stamp);
}

} // namespace kalvera::web
