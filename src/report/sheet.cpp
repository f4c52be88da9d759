#include "report/sheet.h"
#include "report/recording_report_box.h"

#include "calc/analysis.h"
#include "calc/extended.h"
#include "calc/loads.h"
#include "report/significant_format.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#ifndef KALVERA_VERSION
#error "KALVERA_VERSION names the program's version"
#endif

namespace kalvera {

namespace {

struct TFieldCaption {
    TInputField Field;
    std::string_view Label; // as the window labels the field
};

// The fields each load mode uses, in the order of the form.
constexpr TFieldCaption kAssembledFields[] = {
    {TInputField::LEA, "Пролет А, мм"},
    {TInputField::LEB, "Пролет В, мм"},
    {TInputField::LEUgol, "Угол наклона, град"},
    {TInputField::LEStrB, "Ширина сечения ноги, мм"},
    {TInputField::LEStrH, "Высота сечения ноги, мм"},
    {TInputField::LEStrStep, "Шаг стропил, мм"},
    {TInputField::LEObrB, "Ширина обрешетки, мм"},
    {TInputField::LEObrH, "Высота обрешетки, мм"},
    {TInputField::LEObrStep, "Шаг обрешетки, мм"},
    {TInputField::LEPokr, "Покрытие, кг/м2"},
    {TInputField::LESnow, "Снеговая, кг/м2"},
    {TInputField::LEYf, "Коэф. запаса для снега"},
};
constexpr TFieldCaption kGivenFields[] = {
    {TInputField::LEqr, "q(расч), кг/м"},
    {TInputField::LEqn, "q(норм), кг/м"},
    {TInputField::LEA, "Пролет А, мм"},
    {TInputField::LEB, "Пролет В, мм"},
    {TInputField::LEUgol, "Угол наклона, град"},
    {TInputField::LEStrB, "Ширина сечения ноги, мм"},
    {TInputField::LEStrH, "Высота сечения ноги, мм"},
};

// The calculation's constants as the sheet prints them; the digits are
// joined around the decimal symbol in use.
struct TConstantText {
    std::string_view Whole;
    std::string_view Fraction; // empty for a whole number
};
constexpr TConstantText kDeadLoadFactor{"1", "1"};
constexpr TConstantText kSnowIncreaseText{"1", "25"};
constexpr TConstantText kModificationFactor{"0", "8"};
constexpr TConstantText kCentimetresPerMetreFactor{"0", "01"};

class TSheetWriter {
  public:
    explicit TSheetWriter(std::string_view decimalSymbol) : symbol_(decimalSymbol) {}

    std::string Number(Extended value) const { return FormatSignificant(value, symbol_); }

    std::string Constant(TConstantText constant) const {
        std::string text(constant.Whole);
        if (!constant.Fraction.empty()) {
            text += symbol_;
            text += constant.Fraction;
        }
        return text;
    }

    static std::string Join(std::initializer_list<std::string_view> pieces) {
        std::string text;
        for (std::string_view piece : pieces)
            text += piece;
        return text;
    }

  private:
    std::string symbol_;
};

TSheetRow Quantity(std::string label, std::string value, std::string unit = {}) {
    return {TSheetRowKind::Quantity, std::move(label), std::move(value), std::move(unit)};
}

TSheetRow Formula(std::string formula, std::string value, std::string unit) {
    return {TSheetRowKind::Formula, std::move(formula), std::move(value), std::move(unit)};
}

TSheetRow Note(std::string text) {
    return {TSheetRowKind::Note, std::move(text), {}, {}};
}

std::string StampText(const TSheetStamp &stamp) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", stamp.Day, stamp.Month, stamp.Year,
                  stamp.Hour, stamp.Minute);
    return text;
}

TSheetSection Inputs(const TRafterRequest &request) {
    TSheetSection section{"Исходные данные", 2, {}};
    const auto add = [&](const auto &fields) {
        for (const TFieldCaption &caption : fields)
            section.Rows.push_back(
                Quantity(std::string(caption.Label), request.Text(caption.Field)));
    };
    if (request.GivenLoads)
        add(kGivenFields);
    else
        add(kAssembledFields);
    section.Rows.push_back(Quantity("Сорт древесины", request.Sort));
    section.Rows.push_back(Quantity("Нагрузки", request.GivenLoads ? "заданы" : "собраны"));
    return section;
}

TSheetSection Loads(const TCalculation &record, const TSheetWriter &w) {
    const TRafterInput &input = record.Input;
    const TRafterLoads &loads = record.Loads;
    TSheetSection section{"Нагрузки на 1 м горизонтальной проекции", 2, {}};
    auto &rows = section.Rows;
    if (input.GivenLoads) {
        rows.push_back(Quantity("Нормативная нагрузка qн (задана)", w.Number(loads.qn), "кг/м"));
        rows.push_back(Quantity("Расчетная нагрузка qр (задана)", w.Number(loads.qr), "кг/м"));
        return section;
    }
    rows.push_back(Quantity("Собственный вес ноги gстр", w.Number(loads.GStr), "кг/м"));
    rows.push_back(Quantity("Коэффициент μ для снега", w.Number(loads.Mu)));
    rows.push_back(Quantity("Обрешетка gобр", w.Number(loads.GObr), "кг/м"));
    rows.push_back(Quantity("Повышение снеговой (20…30°)", SnowIncreaseApplies(input.Ugol)
                                                               ? w.Constant(kSnowIncreaseText)
                                                               : std::string("нет")));
    rows.push_back(Quantity("Покрытие gпокр", w.Number(loads.GPokr), "кг/м"));
    rows.push_back(Quantity("Снеговая S", w.Number(loads.SnowQ), "кг/м"));
    rows.push_back(Quantity("γf постоянных нагрузок", w.Constant(kDeadLoadFactor)));
    rows.push_back(Quantity("γf снеговой нагрузки", w.Number(input.Yf)));
    section.Rows.push_back(
        Formula("Нормативная qн = gстр + gобр + gпокр + S", w.Number(loads.qn), "кг/м"));
    section.Rows.push_back(
        Formula(TSheetWriter::Join({"Расчетная qр = ", w.Constant(kDeadLoadFactor),
                                    "·(gстр + gобр + gпокр) + ", w.Number(input.Yf), "·S"}),
                w.Number(loads.qr), "кг/м"));
    return section;
}

TSheetSection Geometry(const TCalculation &record, const TPrintedQuantities &printed,
                       const TSheetWriter &w) {
    const TRafterInput &input = record.Input;
    const TRafterResult &r = record.Result;
    TSheetSection section{"Геометрия и сечение", 2, {}};
    auto &rows = section.Rows;
    rows.push_back(Quantity("cos α", w.Number(record.Loads.CosA)));
    rows.push_back(Quantity("Сечение b × h",
                            std::to_string(input.StrBmm) + " × " + std::to_string(input.StrHmm),
                            "мм"));
    rows.push_back(Quantity("Пролет А по скату LA", w.Number(r.LA), "м"));
    rows.push_back(Quantity("W = b·h²/6", printed.W, "см³"));
    rows.push_back(Quantity("Пролет В по скату LB", w.Number(r.LB), "м"));
    rows.push_back(Quantity("I = b·h³/12", printed.I, "см⁴"));
    rows.push_back(Quantity("qн⊥ = qн·cos²α", w.Number(r.qnPerp), "кг/м"));
    rows.push_back(Quantity("Класс размеров сечения",
                            std::to_string(SectionSizeClass(input.StrBmm, input.StrHmm))));
    rows.push_back(Quantity("qр⊥ = qр·cos²α", w.Number(r.qrPerp), "кг/м"));
    rows.push_back(Quantity("Сопротивление Rи, сорт " + input.Sort, w.Number(r.Rsort), "МПа"));
    rows.push_back(Quantity("kmod", w.Constant(kModificationFactor)));
    rows.push_back(Quantity("fmd = Rи·kmod", printed.fmd, "МПа"));
    return section;
}

TSheetSection Strength(const TRafterResult &r, const TPrintedQuantities &printed,
                       const TSheetWriter &w) {
    const std::string la = w.Number(r.LA);
    const std::string lb = w.Number(r.LB);
    TSheetSection section{"Проверка прочности", 1, {}};
    auto &rows = section.Rows;
    rows.push_back(
        Formula(TSheetWriter::Join({"M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = ", w.Number(r.qrPerp),
                                    "·(", la, "³ + ", lb, "³) / (8·(", la, " + ", lb, "))"}),
                printed.Mmax, "кг·м"));
    rows.push_back(
        Formula(TSheetWriter::Join({"σ = 10·M / W = 10·", printed.Mmax, " / ", printed.W}),
                w.Number(r.Sigma), "МПа"));
    rows.push_back(Formula(TSheetWriter::Join({"Несущая способность Mнес = fmd·W / 10 = ",
                                               printed.fmd, "·", printed.W, " / 10"}),
                           printed.Capacity, "кг·м"));
    rows.push_back(
        Formula(TSheetWriter::Join({"σ / fmd = ", w.Number(r.Sigma), " / ", printed.fmd}),
                w.Number(r.Ratio), ""));
    if (r.StrengthOk)
        rows.push_back(Formula("Запас (fmd − σ) / σ", printed.Reserve, "%"));
    else
        rows.push_back(Note("Запаса нет: σ / fmd ≥ 1."));
    return section;
}

TSheetSection Deflection(const TRafterResult &r, const TPrintedQuantities &printed,
                         const TSheetWriter &w) {
    const std::string lmax = w.Number(r.Lmax);
    TSheetSection section{"Проверка прогиба", 1, {}};
    auto &rows = section.Rows;
    rows.push_back(
        Formula(TSheetWriter::Join({"E = 10000·kmod = 10000·", w.Constant(kModificationFactor)}),
                "8000", "МПа"));
    rows.push_back(Formula("Расчетный пролет L (больший из LA, LB)", lmax, "см"));
    rows.push_back(Formula(TSheetWriter::Join({"f = 5·qн⊥·L⁴ / (384·E·I) = 5·", w.Number(r.qnPerp),
                                               "·", w.Constant(kCentimetresPerMetreFactor), "·",
                                               lmax, "⁴ / (384·8000·10·", printed.I, ")"}),
                           printed.Fmax, "см"));
    rows.push_back(
        Note(TSheetWriter::Join({"Единицы: qн⊥ в кг/м (·", w.Constant(kCentimetresPerMetreFactor),
                                 " — в кг/см), L в см, E в МПа (·10 — в кг/см²), "
                                 "I в см⁴; 1 кг = 10 Н."})));
    rows.push_back(
        Formula(TSheetWriter::Join({"Допустимый прогиб fu = L / 200 = ", lmax, " / 200"}),
                printed.Flim, "см"));
    rows.push_back(Note(r.StrengthOk ? "σ < fmd: прочность обеспечена."
                                     : "σ ≥ fmd: прочность не обеспечена."));
    rows.push_back(Note(r.DeflectionOk ? "f < fu: по прогибам сечение проходит."
                                       : "f ≥ fu: по прогибам сечение не проходит."));
    return section;
}

} // namespace

TSheet BuildSheet(const TRafterRequest &request, const TCalculation &record,
                  const TSheetStamp &stamp) {
    const TSheetWriter w(request.DecimalSymbol);
    const TRafterResult &r = record.Result;
    const TPrintedQuantities printed = PrintQuantities(r, request.DecimalSymbol);

    TSheet sheet;
    sheet.Title = "Расчет стропильной ноги по двухпролетной неразрезной схеме";
    sheet.Program = "Кальвера " KALVERA_VERSION;
    sheet.Stamp = "Дата расчета: " + StampText(stamp);
    sheet.Sections.push_back(Inputs(request));
    sheet.Sections.push_back(Loads(record, w));
    sheet.Sections.push_back(Geometry(record, printed, w));
    sheet.Sections.push_back(Strength(r, printed, w));
    sheet.Sections.push_back(Deflection(r, printed, w));

    sheet.Diagram = MomentDiagramOf(r);
    sheet.SpanALabel = w.Number(r.LA);
    sheet.SpanBLabel = w.Number(r.LB);
    sheet.SupportMomentLabel = printed.Mmax;
    if (sheet.Diagram.PeakA)
        sheet.PeakALabel = w.Number(sheet.Diagram.PeakA->M);
    if (sheet.Diagram.PeakB)
        sheet.PeakBLabel = w.Number(sheet.Diagram.PeakB->M);

    TRecordingReportBox box;
    WriteReport(r, request.DecimalSymbol, box);
    sheet.Report = box.Lines();
    return sheet;
}

} // namespace kalvera
