#include "report/exact_reading.h"

#include "calc/bit_cast.h"
#include "calc/failure.h"
#include "calc/rafter_input.h"
#include "calc/text_number.h"
#include "report/sheet_writer.h"

#include <cstdint>

namespace kalvera {

namespace {

constexpr float kMillimetresPerMetre = 1000;
constexpr int kMostDigits = 17; // the format's widest

bool ReadsBackTo(TInputField field, std::string_view text, std::string_view symbol, float stored) {
    const auto read = ParseRealText(text, symbol);
    if (!read)
        return false;
    try {
        return BitCast<std::uint32_t>(StoredReading(field, *read)) ==
               BitCast<std::uint32_t>(stored);
    } catch (const EMathError &) {
        return false;
    }
}

} // namespace

std::string ExactReading(TInputField field, float stored, std::string_view decimalSymbol) {
    const Extended shown =
        IsMillimetreField(field) ? Extended{stored} * kMillimetresPerMetre : Extended{stored};
    const TSheetWriter w(decimalSymbol);
    // The format writes zero without its sign; "-0" reads back to the negative zero.
    if (BitCast<std::uint32_t>(stored) == BitCast<std::uint32_t>(-0.0f))
        return "-0";
    for (int digits = 1; digits < kMostDigits; ++digits) {
        std::string text = w.Trimmed(w.Number(shown, digits));
        if (ReadsBackTo(field, text, decimalSymbol, stored))
            return text;
    }
    return w.Trimmed(w.Number(shown, kMostDigits));
}

} // namespace kalvera
