#include "report/sheet_sections.h"

#include "calc/continuous_deflection.h"
#include "calc/design_constants.h"
#include "calc/unit_factors.h"
#include "report/arrangement_texts.h"

namespace kalvera {

namespace {

constexpr int kLimitDigits = 3; // f, fu and f / fu
constexpr int kMostDigits = 9;  // enough to tell apart any two floats
// One digit fewer than the values it divides, so that dividing the printed
// values gives the printed ratio.
constexpr int kRatioDigits = kSheetDigits - 1;

// Two values to `digits` significant digits, or as many more as it takes for
// two different values not to print alike: f and fu "1,73" and "1,73" become
// "1,7321" and "1,7320".
std::pair<std::string, std::string> Distinct(Extended a, Extended b, const TSheetWriter &w,
                                             int digits) {
    while (digits < kMostDigits && a != b && w.Number(a, digits) == w.Number(b, digits))
        ++digits;
    return {w.Number(a, digits), w.Number(b, digits)};
}

// A ratio to three digits, with more when it would print as exactly 1 but is not.
std::string Ratio(Extended ratio, const TSheetWriter &w) {
    int digits = kLimitDigits;
    while (digits < kMostDigits && ratio != 1 && w.Number(ratio, digits) == w.Number(1, digits))
        ++digits;
    return w.Number(ratio, digits);
}

// The stress to five significant digits and the resistance as short as it
// reads ("12,888" and "10,4"), both with more digits for as long as two
// different values would print as the same number: 10,400001 and 10,4.
std::pair<std::string, std::string> StressAndResistance(Extended sigma, Extended fmd,
                                                        const TSheetWriter &w) {
    int digits = kSheetDigits;
    while (digits < kMostDigits && sigma != fmd &&
           w.Trimmed(w.Number(sigma, digits)) == w.Trimmed(w.Number(fmd, digits)))
        ++digits;
    return {w.Number(sigma, digits), w.Trimmed(w.Number(fmd, digits))};
}

// A positive value to the nearest whole number: 1003,4 -> "1003", 999,6 ->
// "1000"; below 1, three significant digits.
std::string Whole(Extended value, const TSheetWriter &w) {
    int digits = 1; // of the whole part
    Extended power = 10;
    while (digits < kMostDigits && !(value < power)) {
        ++digits;
        power *= 10;
    }
    return value < 1 ? w.Number(value, kLimitDigits) : w.Number(value, digits);
}

} // namespace

TSheetSection StrengthSection(const TRafterResult &r, const TPrintedQuantities &printed,
                              const std::string &invalid, const TSheetWriter &w) {
    const auto [sigma, fmd] = StressAndResistance(r.Sigma, r.fmd, w);
    TSheetSection section{"Проверка прочности по условию (7.21) СНБ 5.05.01-2000", 2, {}};
    auto &rows = section.Rows;
    rows.push_back(Formula(
        TSheetWriter::Join({"σm.d = ", w.Short(kStressFactor), "·M / W = ", w.Short(kStressFactor),
                            "·", w.Sub(r.Mmax), " / ", w.Sub(r.W)}),
        sigma, "МПа"));
    rows.push_back(Formula(TSheetWriter::Join({"σm.d / fm.d = ", w.Sub(sigma), " / ", w.Sub(fmd)}),
                           w.Number(r.Ratio, kRatioDigits), ""));
    rows.push_back(
        Formula(TSheetWriter::Join({"Несущая способность Mнес = fm.d·W·",
                                    w.Short(kKilogramMetresPerMegapascalCubicCentimetre), " = ",
                                    w.Sub(fmd), "·", w.Sub(r.W), "·",
                                    w.Short(kKilogramMetresPerMegapascalCubicCentimetre)}),
                w.Number(r.Capacity), "кг·м"));
    if (r.StrengthOk)
        rows.push_back(Formula(TSheetWriter::Join({"Запас (fm.d − σm.d) / σm.d = (", w.Sub(fmd),
                                                   " − ", w.Sub(sigma), ") / ", w.Sub(sigma)}),
                               printed.Reserve, "%"));
    if (!invalid.empty())
        rows.push_back(Note("Расчет недействителен: " + invalid));
    else if (r.StrengthOk)
        rows.push_back(Note(TSheetWriter::Join(
            {"Вывод: σm.d = ", sigma, " МПа < fm.d = ", fmd, " МПа — прочность обеспечена."})));
    else
        rows.push_back(Note(TSheetWriter::Join({"Вывод: σm.d = ", sigma, " МПа ≥ fm.d = ", fmd,
                                                " МПа — прочность не обеспечена, запаса нет."})));
    return section;
}

TSheetSection DeflectionSection(const TCalculation &record, const std::string &invalid,
                                const TSheetWriter &w) {
    const TRafterResult &r = record.Result;
    const std::string kmod = w.Short(Extended(kModificationFactor));
    const std::string lmax = w.Number(r.Lmax);
    const std::string e =
        w.Short(Extended{kElasticModulusKgPerSquareCentimetre} * Extended(kModificationFactor));
    const auto [f, fu] = Distinct(r.Fmax, r.Flim, w, kLimitDigits);
    TSheetSection section{"Проверка прогиба", 2, {}};
    auto &rows = section.Rows;
    rows.push_back(
        Formula(TSheetWriter::Join(
                    {"Модуль упругости E = E₀·kmod = ", w.Short(kElasticModulusMPa), "·", kmod,
                     " = ", w.Short(Extended{kElasticModulusMPa} * Extended(kModificationFactor)),
                     " МПа, или в кг/см² (1 кг = ", w.Short(kStressFactor), " Н)"}),
                e, "кг/см²"));
    rows.push_back(Formula("Расчетный пролет L = наибольший из LA, LB", lmax, "см"));
    rows.push_back(Formula(TSheetWriter::Join({"Прогиб f = ",
                                               w.Short(kDeflectionFactor),
                                               "·qн⊥·",
                                               w.Short(Extended(kKilogramsPerCentimetre)),
                                               "·L⁴ / (",
                                               w.Short(kDeflectionDenominator),
                                               "·E·I) = ",
                                               w.Short(kDeflectionFactor),
                                               "·",
                                               w.Sub(r.qnPerp),
                                               "·",
                                               w.Short(Extended(kKilogramsPerCentimetre)),
                                               "·",
                                               w.Sub(lmax),
                                               "⁴ / (",
                                               w.Short(kDeflectionDenominator),
                                               "·",
                                               e,
                                               "·",
                                               w.Sub(r.I),
                                               ")"}),
                           f, "см"));
    rows.push_back(
        Formula(TSheetWriter::Join({"Предельный прогиб fu = L / ",
                                    std::to_string(kAllowedDeflectionDivisor), " = ", w.Sub(lmax),
                                    " / ", std::to_string(kAllowedDeflectionDivisor)}),
                fu, "см"));
    rows.push_back(Formula(TSheetWriter::Join({"f / fu = ", w.Sub(f), " / ", w.Sub(fu)}),
                           Ratio(Extended{r.Fmax} / r.Flim, w), ""));
    const Extended spans = Extended{r.Lmax} / r.Fmax;
    const std::string share =
        IsFinite(spans) && spans > 0 ? "L / " + Whole(spans, w) : std::string("—");
    rows.push_back(Formula("Прогиб в долях пролета", share, ""));
    if (const auto continuous = ContinuousDeflection(record)) {
        rows.push_back(Formula(
            TSheetWriter::Join({"Прогиб неразрезной балки (упруго, qн⊥, наихудшее загружение — ",
                                ArrangementName(continuous->Arrangement, record.Input.GivenLoads),
                                "): в пролете ", continuous->Span == 'A' ? "А" : "В",
                                ", x = ", w.Number(continuous->X, 3), " м от опоры ",
                                continuous->Span == 'A' ? "A" : "C"}),
            w.Number(continuous->F, kLimitDigits), "см"));
        rows.push_back(Note("Проверка прогиба выполнена по f однопролетной схемы (в запас); "
                            "прогиб неразрезной балки приведен для сведения."));
    }
    const std::string limit = "L / " + std::to_string(kAllowedDeflectionDivisor);
    const std::string shares = share == "—" ? "предел " + limit : share + " при пределе " + limit;
    if (!invalid.empty())
        rows.push_back(Note("Расчет недействителен: " + invalid));
    else if (r.DeflectionOk)
        rows.push_back(Note(TSheetWriter::Join({"Вывод: f = ", f, " см < fu = ", fu, " см (",
                                                shares, ") — по прогибам сечение проходит."})));
    else
        rows.push_back(Note(TSheetWriter::Join({"Вывод: f = ", f, " см ≥ fu = ", fu, " см (",
                                                shares, ") — по прогибам сечение не проходит."})));
    return section;
}

} // namespace kalvera
