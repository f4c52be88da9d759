#include "report/report.h"

#include "calc/extended.h"
#include "report/number_format.h"

#include <initializer_list>

namespace kalvera {

namespace {

constexpr std::size_t kLongestLine = 192; // bytes of UTF-8, a moment line with its reserve

TReportColor VerdictColor(bool passes) {
    return passes ? TReportColor::Green : TReportColor::Red;
}

// Joins the pieces of each line in one buffer, so that a report allocates
// it once; a line's view lasts until the next line is joined.
class TLineJoiner {
  public:
    TLineJoiner() { line_.reserve(kLongestLine); }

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

TPrintedQuantities PrintQuantities(const TRafterResult &result, std::string_view decimalSymbol) {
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

void WriteReport(const TRafterResult &result, std::string_view decimalSymbol, TReportBox &box) {
    const TPrintedQuantities printed = PrintQuantities(result, decimalSymbol);
    TLineJoiner join;

    box.Clear();

    box.TurnBoldOn();
    box.SetColor(VerdictColor(result.StrengthOk));
    box.AppendLine(result.StrengthOk ? "Прочность обеспечена." : "Прочность не обеспечена.");

    box.TurnBoldOn();
    box.SetColor(VerdictColor(result.DeflectionOk));
    box.AppendLine(result.DeflectionOk ? "По прогибам сечение проходит."
                                       : "По прогибам сечение не проходит.");

    box.AppendLine("");

    if (result.StrengthOk) {
        box.AppendLine(join({"Максимальный момент ", printed.Mmax, " кг*м. Несущая способность ",
                             printed.Capacity, " кг*м. Запас ", printed.Reserve, "%."}));
    } else {
        box.SetColor(TReportColor::Red);
        box.AppendLine(join({"Максимальный момент ", printed.Mmax, " кг*м. Несущая способность ",
                             printed.Capacity, " кг*м."}));
    }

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

} // namespace kalvera
