// How the calculation sheet spells its numbers and rows, shared by the
// builders of its sections.
//
//   TSheetWriter w(",");
//   w.Number(241.6543f)   -> "241,65"   (five significant digits)
//   w.Short(1.60000002f)  -> "1,6"      (the shortest of up to six digits)
//   w.Sub(-127.9f)        -> "(-127,90)" (a substituted value)
//
// The texts are those the other front ends share (the warnings are written
// with them); BuildSheet gives every number of the sheet its true minus
// sign, U+2212 ("−"), at the end (WithMinusSigns).
#pragma once

#include "calc/extended_number.h"
#include "report/sheet.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace kalvera {

// Digits of the sheet's intermediate results, enough that redoing a formula
// from the printed values gives the printed result.
inline constexpr int kSheetDigits = 5;

class TSheetWriter {
  public:
    explicit TSheetWriter(std::string_view decimalSymbol) : symbol_(decimalSymbol) {}

    const std::string &Symbol() const { return symbol_; }

    std::string Number(Extended value) const;
    std::string Number(Extended value, int digits) const;
    // Trailing zeros dropped: for inputs and the rules' constants.
    std::string Short(Extended value) const;
    // The same for a number already written: "10,400" -> "10,4", "3000,0" -> "3000",
    // "2,500E9" -> "2,5E9".
    std::string Trimmed(std::string text) const;
    // A value written into a formula: negative ones in parentheses.
    static std::string Sub(std::string text);
    std::string Sub(Extended value) const { return Sub(Number(value)); }

    static std::string Join(std::initializer_list<std::string_view> pieces) {
        std::string text;
        for (std::string_view piece : pieces)
            text += piece;
        return text;
    }

  private:
    std::string symbol_;
};

// `text` with each hyphen that stands as a number's sign (before a digit, at
// the start or after a blank, a bracket or an exponent's "E") as "−".
std::string WithMinusSigns(std::string text);

inline TSheetRow Quantity(std::string label, std::string value, std::string unit = {}) {
    return {TSheetRowKind::Quantity, std::move(label), std::move(value), std::move(unit)};
}

inline TSheetRow Formula(std::string formula, std::string value, std::string unit) {
    return {TSheetRowKind::Formula, std::move(formula), std::move(value), std::move(unit)};
}

inline TSheetRow Note(std::string text) {
    return {TSheetRowKind::Note, std::move(text), {}, {}};
}

inline TSheetRow Warning(std::string text) {
    return {TSheetRowKind::Warning, std::move(text), {}, {}};
}

} // namespace kalvera
