#include "web/page_calculation.h"

#include "calc/failure.h"
#include "report/calculation_warnings.h"
#include "report/report.h"
#include "report/sheet_builder.h"

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

namespace kalvera::web {

TPageOutcome TPageSession::Run(TRafterRequest &request) {
    try {
        return Calculate(request);
    } catch (const std::exception &error) {
        verdict_ = {}; // not calculated: the failure box says why
        return {TPageOutcomeKind::Failure, {}, {}, error.what()};
    }
}

TPageOutcome TPageSession::Calculate(TRafterRequest &request) {
    TCalculationOutcome calculated = kalvera::Calculate(request);
    verdict_ = ElementVerdict(calculated);
    if (ReportOutcome(calculated, request.DecimalSymbol, box_)) {
        // Neither step can fail, as neither allocates, so the sheet never
        // pairs this request with the last calculation.
        static_assert(std::is_nothrow_move_constructible_v<TCalculation> &&
                      std::is_nothrow_move_assignable_v<TCalculation>);
        static_assert(std::is_nothrow_swappable_v<TRafterRequest>);
        lastCalculation_ = std::get<TCalculation>(std::move(calculated));
        std::swap(lastRequest_, request);
        return {};
    }
    if (const auto *missing = std::get_if<TMissingField>(&calculated))
        return {TPageOutcomeKind::Missing,
                std::string(InputFieldName(missing->Field)),
                {},
                std::string(missing->Message)};
    const auto &failure = std::get<TCalcFailure>(calculated);
    return {
        TPageOutcomeKind::Failure, {}, std::string(FailureKindName(failure.Kind)), failure.Message};
}

std::vector<std::string> TPageSession::Warnings() const {
    if (!lastCalculation_)
        return {};
    return CalculationWarnings(*lastCalculation_, lastRequest_.DecimalSymbol);
}

std::optional<TSheet> TPageSession::LastSheet(const TSheetStamp &stamp,
                                              const TSheetParticulars &particulars) const {
    if (!lastCalculation_)
        return std::nullopt;
    return BuildSheet(lastRequest_, *lastCalculation_, stamp, particulars);
}

} // namespace kalvera::web
