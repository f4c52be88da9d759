#include "report.h"

#include "extended.h"
#include "number_format.h"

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

void WriteReport(const TRafterResult &result, std::string_view decimalSymbol, TReportBox &box) {
    const auto oneDecimal = [decimalSymbol](Extended value) {
        return FormatFixed(value, 1, decimalSymbol);
    };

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

    const std::string moment = oneDecimal(Extended{result.Mmax});
    const std::string capacity = oneDecimal(result.Capacity);
    if (result.StrengthOk) {
        // The percentage is formed in extended precision, where "x 100" of a
        // 32-bit value is exact.
        const std::string reserve = FormatFixed(Extended{result.Reserve} * 100, 2, decimalSymbol);
        box.AppendLine(join({"Максимальный момент ", moment, " кг*м. Несущая способность ",
                             capacity, " кг*м. Запас ", reserve, "%."}));
    } else {
        box.SetColor(TReportColor::Red);
        box.AppendLine(join(
            {"Максимальный момент ", moment, " кг*м. Несущая способность ", capacity, " кг*м."}));
    }

    if (!result.DeflectionOk)
        box.SetColor(TReportColor::Red);
    box.AppendLine(join({"Максимальный прогиб ", oneDecimal(Extended{result.Fmax}),
                         " см. Допустимый прогиб ", oneDecimal(result.Flim), " см."}));

    box.AppendLine("");

    box.TurnBoldOn();
    box.AppendLine("Расчетные параметры.");
    box.AppendLine(
        join({"Момент сопротивления сечения W = ", oneDecimal(Extended{result.W}), " см3."}));
    box.AppendLine(join({"Момент инерции сечения I = ", oneDecimal(Extended{result.I}), " см4."}));
    box.AppendLine(join(
        {"Расчетное сопротивление на изгиб fmd = ", oneDecimal(Extended{result.fmd}), " МПа."}));
}

} // namespace kalvera
