// The two worked reports of the main window's default inputs: the analysis
// results they print, and their ten lines.
#pragma once

#include "calc/analysis.h"
#include "report/recording_report_box.h"
#include "support/extended_testing.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

// The analysis of the default inputs, as the 32-bit values it stores and the
// two products it keeps in extended precision.
inline TRafterResult DefaultAnalysisResult() {
    TRafterResult result;
    result.Mmax = 241.654297f;
    result.W = 187.5f;
    result.Sigma = 12.8882294f;
    result.fmd = 10.3999996f;
    result.Ratio = 1.23925292f;
    result.Reserve = -1.0f;
    result.I = 1406.25f;
    result.Lmax = 346.410156f;
    result.Fmax = 2.26174402f;
    result.Flim = 0.005_ext * Extended(result.Lmax);
    result.Capacity = Extended(result.fmd) * Extended(result.W) * 0.1_ext;
    result.StrengthOk = false;
    result.DeflectionOk = false;
    return result;
}

// The same with the given loads 200 (design) and 130 (normative) kg/m.
inline TRafterResult GivenLoadsResult() {
    TRafterResult result = DefaultAnalysisResult();
    result.Mmax = 175.00002f;
    result.Sigma = 9.33333492f;
    result.Ratio = 0.897436023f;
    result.Reserve = 0.1142856f;
    result.Fmax = 1.625f;
    result.StrengthOk = true;
    result.DeflectionOk = true;
    return result;
}

// `text` with every decimal comma spelled as `symbol`; the report's own
// texts have no commas.
inline std::string WithSymbol(std::string_view text, std::string_view symbol) {
    std::string spelled;
    for (char c : text) {
        if (c == ',')
            spelled += symbol;
        else
            spelled += c;
    }
    return spelled;
}

inline std::vector<TReportLine> BoldLines(const std::vector<std::string_view> &texts,
                                          TReportColor color, std::string_view symbol) {
    std::vector<TReportLine> lines;
    for (std::string_view text : texts)
        lines.push_back(TReportLine{WithSymbol(text, symbol), color, true});
    return lines;
}

inline std::vector<TReportLine> DefaultReport(std::string_view symbol) {
    return BoldLines({"Прочность не обеспечена.", "По прогибам сечение не проходит.", "",
                      "Максимальный момент 241,7 кг*м. Несущая способность 195,0 кг*м.",
                      "Максимальный прогиб 2,3 см. Допустимый прогиб 1,7 см.", "",
                      "Расчетные параметры.", "Момент сопротивления сечения W = 187,5 см3.",
                      "Момент инерции сечения I = 1406,3 см4.",
                      "Расчетное сопротивление на изгиб fmd = 10,4 МПа."},
                     TReportColor::Red, symbol);
}

inline std::vector<TReportLine> GivenLoadsReport(std::string_view symbol) {
    return BoldLines(
        {"Прочность обеспечена.", "По прогибам сечение проходит.", "",
         "Максимальный момент 175,0 кг*м. Несущая способность 195,0 кг*м. Запас 11,43%.",
         "Максимальный прогиб 1,6 см. Допустимый прогиб 1,7 см.", "", "Расчетные параметры.",
         "Момент сопротивления сечения W = 187,5 см3.", "Момент инерции сечения I = 1406,3 см4.",
         "Расчетное сопротивление на изгиб fmd = 10,4 МПа."},
        TReportColor::Green, symbol);
}

} // namespace kalvera
