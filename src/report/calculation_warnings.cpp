#include "report/calculation_warnings.h"

#include "calc/support_reactions.h"
#include "report/plausibility_texts.h"

namespace kalvera {

std::vector<std::string> CalculationWarnings(const TCalculation &record,
                                             std::string_view decimalSymbol) {
    return PlausibilityTexts(record.Input, SupportReactionsOf(record.Result), decimalSymbol);
}

} // namespace kalvera
