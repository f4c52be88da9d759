/*
 * Turns a calculation outcome into the report's lines. ReportOutcome picks out a calculation that
 * ran, prints its quantities once and passes them to the second WriteReport, which drives the box
 * from top to bottom; the first WriteReport only prints the quantities and does the same. The box
 * holds the style, so a colour stays in force until the next SetColor and the order of calls
 * decides how each line looks.
 */
#include "report/report.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace kalvera {

namespace {

// The fixed text of that line takes 109 bytes, which leaves 83 for its three numbers. A longer
// line still works and only costs a reallocation.
constexpr std::size_t kLongestLine = 192; // bytes of UTF-8, a moment line with its reserve

TReportColor VerdictColor(bool passes) {
    return passes ? TReportColor::Green : TReportColor::Red;
}

// Joins the pieces of each line in one buffer, so that a report allocates
// it once; a line's view lasts until the next line is joined.
class TLineJoiner {
  public:
    TLineJoiner() { line_.reserve(kLongestLine); }

    // The view points into line_, so a box that keeps the text must copy it before the next join.
    std::string_view operator()(std::initializer_list<std::string_view> pieces) {
        line_.clear();
        for (std::string_view piece : pieces)
            line_ += piece;
        return line_;
    }

  private:
    std::string line_;
};

} // namespace

void WriteReport(const TRafterResult &result, std::string_view decimalSymbol, TReportBox &box) {
    WriteReport(result, PrintQuantities(result, decimalSymbol), box);
}

void WriteReport(const TRafterResult &result, const TPrintedQuantities &printed, TReportBox &box) {
    TLineJoiner join;

    box.Clear();

    // Bold is never turned off, so every line is appended after bold was requested.
    box.TurnBoldOn();
    box.SetColor(VerdictColor(result.StrengthOk));
    box.AppendLine(result.StrengthOk ? "Прочность обеспечена." : "Прочность не обеспечена.");

    box.TurnBoldOn();
    box.SetColor(VerdictColor(result.DeflectionOk));
    box.AppendLine(result.DeflectionOk ? "По прогибам сечение проходит."
                                       : "По прогибам сечение не проходит.");

    box.AppendLine("");

    // Either branch appends exactly one line, which keeps the total at kReportLineCount. The
    // passing branch sets no colour: the moment line then keeps that of the deflection verdict,
    // red when only the deflection fails.
    if (result.StrengthOk) {
        box.AppendLine(join({"Максимальный момент ", printed.Mmax, " кг*м. Несущая способность ",
                             printed.Capacity, " кг*м. Запас ", printed.Reserve, "%."}));
    } else {
        box.SetColor(TReportColor::Red);
        box.AppendLine(join({"Максимальный момент ", printed.Mmax, " кг*м. Несущая способность ",
                             printed.Capacity, " кг*м."}));
    }

    // Only red is set here. With strength failed and deflection passed, the red of the moment line
    // carries on through this line and the parameters below.
    if (!result.DeflectionOk)
        box.SetColor(TReportColor::Red);
    box.AppendLine(join(
        {"Максимальный прогиб ", printed.Fmax, " см. Допустимый прогиб ", printed.Flim, " см."}));

    box.AppendLine("");

    box.TurnBoldOn();
    box.AppendLine("Расчетные параметры.");
    box.AppendLine(join({"Момент сопротивления сечения W = ", printed.W, " см3."}));
    box.AppendLine(join({"Момент инерции сечения I = ", printed.I, " см4."}));
    box.AppendLine(join({"Расчетное сопротивление на изгиб fmd = ", printed.fmd, " МПа."}));
}

bool ReportOutcome(const TCalculationOutcome &outcome, std::string_view decimalSymbol,
                   TReportBox &box, TPrintedQuantities *printed) {
    const auto *calculation = std::get_if<TCalculation>(&outcome);
    if (calculation == nullptr)
        return false;
    // Kept in a local because WriteReport reads it first; only afterwards may it be moved out to
    // the caller. On the early return above, neither the box nor *printed has been touched.
    TPrintedQuantities quantities = PrintQuantities(calculation->Result, decimalSymbol);
    WriteReport(calculation->Result, quantities, box);
    if (printed != nullptr)
        *printed = std::move(quantities);
    return true;
}

} // namespace kalvera
