#include "report/calculation_warnings.h"

#include "calc/load_arrangements.h"
#include "report/arrangement_texts.h"
#include "report/plausibility_texts.h"
#include "report/sheet_writer.h"

namespace kalvera {

std::vector<std::string> CalculationWarnings(const TCalculation &record,
                                             std::string_view decimalSymbol) {
    const TSheetWriter w(decimalSymbol);
    std::vector<std::string> texts = PlausibilityTexts(record.Input, decimalSymbol);
    const TLoadArrangements arrangements = DesignArrangements(record);
    for (const TUplift &uplift : UpliftsOf(arrangements))
        texts.push_back(UpliftText(uplift, record.Input.GivenLoads, w));
    if (const auto moment = MomentAboveChecked(arrangements, record.Result.Mmax))
        texts.push_back(
            GoverningMomentText(*moment, record.Result.Mmax, record.Input.GivenLoads, w));
    return texts;
}

} // namespace kalvera
