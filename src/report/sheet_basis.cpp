#include "report/sheet_sections.h"

#include "calc/design_constants.h"
#include "calc/unit_factors.h"
#include "report/selection_texts.h"

namespace kalvera {

namespace {

constexpr const char *kDesignCode = "СНБ 5.05.01-2000 «Деревянные конструкции»";

} // namespace

TSheetSection BasisSection(const TCalculation &record, const TSheetWriter &w) {
    const std::string kmod = w.Short(Extended(kModificationFactor));
    const std::string limit = std::to_string(kAllowedDeflectionDivisor);
    TSheetSection section{"Основы расчета", 1, {}};
    auto &rows = section.Rows;
    rows.push_back(Note(
        TSheetWriter::Join({"Нормы: ", kDesignCode,
                            ". Прочность при изгибе — условие (7.21), как его применяет программа: "
                            "σm.d < fm.d (равенство — не проходит); прогиб — f < fu = L / ",
                            limit, " (предельный прогиб стропильных ног по тем же нормам)."})));
    rows.push_back(Note("Схема: неразрезная балка на трех опорах A, B, C (B — средняя), пролеты LA "
                        "и LB по скату; в проверке нагрузка равномерно распределена по обоим "
                        "пролетам. Опоры воспринимают силы, перпендикулярные скату (реакции R⊥); "
                        "вертикальная сила на опору R = R⊥ / cos α; составляющая нагрузки вдоль "
                        "ската в проверке не учитывается."));
    if (!record.Input.GivenLoads)
        rows.push_back(Note(TSheetWriter::Join(
            {"Загружения: снег на обоих пролетах (по нему проверка), снег только на пролете А и "
             "только на пролете В; постоянная нагрузка с γf = ",
             w.Short(Extended(kDeadLoadFactor)),
             " — на обоих пролетах во всех загружениях. Отрыв от опоры и момент больше "
             "проверенного при любом загружении выводятся как предупреждения."})));
    if (record.Input.GivenLoads) {
        rows.push_back(Note("Нагрузки: расчетная qр и нормативная qн заданы на 1 м горизонтальной "
                            "проекции; qр — на прочность, qн — на прогиб."));
    } else {
        rows.push_back(Note(TSheetWriter::Join(
            {"Сочетание: постоянные (γf = ", w.Short(Extended(kDeadLoadFactor)),
             ") + снеговая (γf,s = ", w.Short(record.Input.Yf), ", μ по углу наклона, ×",
             w.Short(kSnowIncrease), " при ", w.Short(kSnowIncreaseFrom), "…",
             w.Short(kSnowIncreaseTo), "°); на прогиб — нормативные нагрузки."})));
    }
    rows.push_back(Note(TSheetWriter::Join(
        {"Прогиб: f = ", w.Short(kDeflectionFactor), "·qн⊥·L⁴ / (", w.Short(kDeflectionDenominator),
         "·E·I) на большем пролете L по скату, как у однопролетной балки (в запас)."})));
    rows.push_back(Note(TSheetWriter::Join(
        {"kmod = ", kmod, " (к сопротивлению и к E), прочие коэффициенты равны 1; E = ",
         w.Short(kElasticModulusMPa), " МПа; плотность древесины ", w.Short(kTimberDensity),
         " кг/м³; 1 кг = ", w.Short(kStressFactor), " Н."})));
    rows.push_back(Note("Промежуточные значения в расчете не округляются; на листе они показаны с "
                        "пятью значащими цифрами, поэтому пересчет по напечатанным цифрам может "
                        "разойтись с результатом в последнем знаке."));
    return section;
}

TSheetSection NotCheckedSection(const TCalculation &record) {
    TSheetSection section{"Не проверялось", 1, {}};
    section.Rows.push_back(Note(TSheetWriter::Join(
        {"Срез (скалывание) над средней опорой (τ вычислено, с сопротивлением не сравнивалось); "
         "смятие на опорах; сжатие с изгибом (сила N вдоль ската); устойчивость сжатой кромки "
         "(плоской формы изгиба); ",
         record.Input.GivenLoads ? "односторонняя снеговая нагрузка (нагрузки заданы); " : "",
         "ветер; обрешетка; врубка (запил) стропильной ноги на опорах."})));
    // For a deep narrow board the unchecked stability is the likely governing check.
    if (!SlenderMark({record.Input.StrBmm, record.Input.StrHmm}).empty())
        section.Rows.push_back(Warning(std::string(kSlenderExplanation)));
    return section;
}

} // namespace kalvera
