#include "report/element_verdict.h"

#include "report/title_block_text.h"

#include <variant>

namespace kalvera {

TElementVerdict ElementVerdict(const TCalculationOutcome &outcome) {
    if (const auto *record = std::get_if<TCalculation>(&outcome)) {
        const TRafterResult &result = record->Result;
        if (!result.StrengthOk)
            return {"прочность не обеспечена", TVerdictShade::Red, ""};
        if (!result.DeflectionOk)
            return {"прогиб не проходит", TVerdictShade::Red, ""};
        return {"проходит", TVerdictShade::Green, ""};
    }
    if (const auto *missing = std::get_if<TMissingField>(&outcome))
        return {"не рассчитывается", TVerdictShade::Red, std::string(missing->Message)};
    return {"не рассчитывается", TVerdictShade::Red, std::get<TCalcFailure>(outcome).Message};
}

std::string ElementLine(const std::string &mark, const TElementVerdict &verdict) {
    return TitleBlockText(mark) + " — " + verdict.Text;
}

} // namespace kalvera
