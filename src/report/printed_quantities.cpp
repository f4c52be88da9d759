/*
 * Formats one result into the texts a report needs: every figure goes through the same local
 * formatter at one decimal, except the reserve, which has its own branch.
 */
#include "report/printed_quantities.h"

#include "calc/extended.h"
#include "report/number_format.h"

namespace kalvera {

TPrintedQuantities PrintQuantities(const TRafterResult &result, std::string_view decimalSymbol) {
    // Shared by seven of the eight texts, so a change of precision here reaches them all at once.
    const auto oneDecimal = [decimalSymbol](Extended value) {
        return FormatFixed(value, 1, decimalSymbol);
    };
    TPrintedQuantities printed;
    printed.Mmax = oneDecimal(Extended{result.Mmax});
    printed.Capacity = oneDecimal(result.Capacity);
    // "x 100" of a 32-bit value is exact in extended precision.
    if (result.StrengthOk)
        printed.Reserve = FormatFixed(Extended{result.Reserve} * 100, 2, decimalSymbol);
    printed.Fmax = oneDecimal(Extended{result.Fmax});
    printed.Flim = oneDecimal(result.Flim);
    printed.W = oneDecimal(Extended{result.W});
    printed.I = oneDecimal(Extended{result.I});
    printed.fmd = oneDecimal(Extended{result.fmd});
    return printed;
}

} // namespace kalvera
