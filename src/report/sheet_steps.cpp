#include "report/sheet_sections.h"

#include "calc/analysis.h"
#include "calc/design_constants.h"
#include "calc/loads.h"
#include "report/arrangement_texts.h"
#include "report/exact_reading.h"
#include "report/field_captions.h"

namespace kalvera {

namespace {

constexpr float kMillimetresPerCentimetre = 10;

// Whole millimetres as centimetres, exactly: 55 -> "5,5".
std::string Centimetres(std::int32_t millimetres, const TSheetWriter &w) {
    return w.Short(Extended{millimetres} / kMillimetresPerCentimetre);
}

} // namespace

TSheetSection InputsSection(const TRafterRequest &request, const TRafterInput &input,
                            const TSheetWriter &w) {
    TSheetSection section{"Исходные данные (значения, принятые в расчет)", 2, {}};
    const auto add = [&](TInputField field, float stored) {
        section.Rows.push_back(Quantity(std::string(InputTableCaption(field)),
                                        ExactReading(field, stored, w.Symbol())));
    };
    const auto addWhole = [&](TInputField field, std::int32_t millimetres) {
        section.Rows.push_back(
            Quantity(std::string(InputTableCaption(field)), std::to_string(millimetres)));
    };
    if (input.GivenLoads) {
        add(TInputField::LEqr, input.qrGiven);
        add(TInputField::LEqn, input.qnGiven);
    }
    add(TInputField::LEA, input.A);
    add(TInputField::LEB, input.B);
    add(TInputField::LEUgol, input.Ugol);
    addWhole(TInputField::LEStrB, input.StrBmm);
    addWhole(TInputField::LEStrH, input.StrHmm);
    if (!input.GivenLoads) {
        add(TInputField::LEStrStep, input.StrStep);
        add(TInputField::LEObrB, input.ObrB);
        add(TInputField::LEObrH, input.ObrH);
        add(TInputField::LEObrStep, input.ObrStep);
        add(TInputField::LEPokr, input.Pokr);
        add(TInputField::LESnow, input.Snow);
        add(TInputField::LEYf, input.Yf);
    }
    section.Rows.push_back(Quantity(std::string(kGradeCaption), request.Sort));
    section.Rows.push_back(Quantity("Нагрузки", input.GivenLoads ? "заданы" : "собраны"));
    return section;
}

TSheetSection LoadsSection(const TCalculation &record, const TSheetWriter &w) {
    const TRafterInput &in = record.Input;
    const TRafterLoads &loads = record.Loads;
    TSheetSection section{"Нагрузки на 1 м горизонтальной проекции", 1, {}};
    auto &rows = section.Rows;
    const std::string cosA = w.Number(loads.CosA);
    if (in.GivenLoads) {
        rows.push_back(Formula("Нормативная нагрузка qн (задана)", w.Short(loads.qn), "кг/м"));
        rows.push_back(Formula("Расчетная нагрузка qр (задана)", w.Short(loads.qr), "кг/м"));
        return section;
    }
    const std::string rho = w.Short(kTimberDensity);
    const std::string s = w.Sub(w.Short(in.StrStep));
    const std::string gStr = w.Number(loads.GStr);
    const std::string gObr = w.Number(loads.GObr);
    const std::string gPokr = w.Number(loads.GPokr);
    const std::string snow = w.Number(loads.SnowQ);
    rows.push_back(Formula(
        TSheetWriter::Join({"Стропильная нога gстр = b·h·ρ / cos α = ", w.Sub(w.Short(in.StrB)),
                            "·", w.Sub(w.Short(in.StrH)), "·", rho, " / ", w.Sub(cosA)}),
        gStr, "кг/м"));
    rows.push_back(Formula(
        TSheetWriter::Join({"Обрешетка gобр = bобр·hобр·ρ·s / (sобр·cos α) = ",
                            w.Sub(w.Short(in.ObrB)), "·", w.Sub(w.Short(in.ObrH)), "·", rho, "·", s,
                            " / (", w.Sub(w.Short(in.ObrStep)), "·", w.Sub(cosA), ")"}),
        gObr, "кг/м"));
    rows.push_back(
        Formula(TSheetWriter::Join({"Покрытие gпокр = p·s / cos α = ", w.Sub(w.Short(in.Pokr)), "·",
                                    s, " / ", w.Sub(cosA)}),
                gPokr, "кг/м"));

    const std::string from = w.Short(kNoSnowReductionUpTo);
    const std::string to = w.Short(kNoSnowFrom);
    std::string mu;
    if (!(in.Ugol > kNoSnowReductionUpTo))
        mu = "μ = 1 (α ≤ " + from + "°)";
    else if (in.Ugol < kNoSnowFrom)
        mu = TSheetWriter::Join({"μ = 1 − (α − ", from, ") / ", w.Short(kSnowReductionRange),
                                 " = 1 − (", w.Short(in.Ugol), " − ", from, ") / ",
                                 w.Short(kSnowReductionRange)});
    else
        mu = "μ = 0 (α ≥ " + to + "°)";
    rows.push_back(Formula("Коэффициент перехода для снега " + mu, w.Number(loads.Mu), ""));
    const bool raised = SnowIncreaseApplies(in.Ugol);
    const std::string k = raised ? w.Short(kSnowIncrease) : std::string("1");
    rows.push_back(Formula(
        TSheetWriter::Join({"Снеговая S = S₀·k·μ·s = ", w.Sub(w.Short(in.Snow)), "·", k, "·",
                            w.Sub(w.Number(loads.Mu)), "·", s, "   (k = ", k,
                            raised ? ": α в пределах " : ": α вне ", w.Short(kSnowIncreaseFrom),
                            "…", w.Short(kSnowIncreaseTo), "°)"}),
        snow, "кг/м"));
    rows.push_back(
        Formula(TSheetWriter::Join({"Нормативная qн = gстр + gобр + gпокр + S = ", w.Sub(gStr),
                                    " + ", w.Sub(gObr), " + ", w.Sub(gPokr), " + ", w.Sub(snow)}),
                w.Number(loads.qn), "кг/м"));
    rows.push_back(
        Formula(TSheetWriter::Join({"Расчетная qр = γf·(gстр + gобр + gпокр) + γf,s·S = ",
                                    w.Short(Extended(kDeadLoadFactor)), "·(", w.Sub(gStr), " + ",
                                    w.Sub(gObr), " + ", w.Sub(gPokr), ") + ", w.Sub(w.Short(in.Yf)),
                                    "·", w.Sub(snow)}),
                w.Number(loads.qr), "кг/м"));
    return section;
}

TSheetSection GeometrySection(const TCalculation &record, const TSheetWriter &w) {
    const TRafterInput &in = record.Input;
    const TRafterResult &r = record.Result;
    const std::string cosA = w.Number(record.Loads.CosA);
    const std::string b = Centimetres(in.StrBmm, w);
    const std::string h = Centimetres(in.StrHmm, w);
    TSheetSection section{"Геометрия, нагрузки поперек оси, сечение", 2, {}};
    auto &rows = section.Rows;
    rows.push_back(Formula("cos α = cos " + w.Sub(w.Short(in.Ugol)) + "°", cosA, ""));
    rows.push_back(Formula(TSheetWriter::Join({"Пролет А по скату LA = A / cos α = ",
                                               w.Sub(w.Short(in.A)), " / ", w.Sub(cosA)}),
                           w.Number(r.LA), "м"));
    rows.push_back(Formula(TSheetWriter::Join({"Пролет В по скату LB = B / cos α = ",
                                               w.Sub(w.Short(in.B)), " / ", w.Sub(cosA)}),
                           w.Number(r.LB), "м"));
    rows.push_back(Formula(
        TSheetWriter::Join({"qн⊥ = qн·cos²α = ", w.Sub(record.Loads.qn), "·", w.Sub(cosA), "²"}),
        w.Number(r.qnPerp), "кг/м"));
    rows.push_back(Formula(
        TSheetWriter::Join({"qр⊥ = qр·cos²α = ", w.Sub(record.Loads.qr), "·", w.Sub(cosA), "²"}),
        w.Number(r.qrPerp), "кг/м"));
    rows.push_back(Formula(
        TSheetWriter::Join({"W = b·h² / 6 (b, h в см) = ", w.Sub(b), "·", w.Sub(h), "² / 6"}),
        w.Number(r.W), "см³"));
    rows.push_back(
        Formula(TSheetWriter::Join({"I = b·h³ / 12 = ", w.Sub(b), "·", w.Sub(h), "³ / 12"}),
                w.Number(r.I), "см⁴"));
    rows.push_back(
        Formula(TSheetWriter::Join(
                    {"Сопротивление изгибу по таблице fm (сорт ", in.Sort, ", класс размеров ",
                     std::to_string(SectionSizeClass(in.StrBmm, in.StrHmm)), ": ",
                     std::to_string(in.StrBmm), " × ", std::to_string(in.StrHmm), " мм)"}),
                w.Short(r.Rsort), "МПа"));
    rows.push_back(
        Formula(TSheetWriter::Join({"fm.d = kmod·fm = ", w.Short(Extended(kModificationFactor)),
                                    "·", w.Sub(w.Short(r.Rsort))}),
                w.Short(r.fmd), "МПа"));
    return section;
}

TSheetSection StaticsSection(const TCalculation &record, const TSupportReactions &reactions,
                             const TSheetWriter &w) {
    const TRafterResult &r = record.Result;
    const std::string q = w.Sub(r.qrPerp);
    const std::string la = w.Sub(r.LA);
    const std::string lb = w.Sub(r.LB);
    const std::string m = w.Sub(r.Mmax);
    const std::string_view arrangement =
        ArrangementName(TLoadArrangement::SnowOnBoth, record.Input.GivenLoads);
    TSheetSection section{
        TSheetWriter::Join({"Статический расчет на расчетную нагрузку qр⊥ (", arrangement, ")"}),
        2,
        {}};
    auto &rows = section.Rows;
    rows.push_back(
        Formula(TSheetWriter::Join({"Момент над опорой B: M = qр⊥·(LA³ + LB³) / (",
                                    w.Short(kTwoSpanMomentDivisor), "·(LA + LB)) = ", q, "·(", la,
                                    "³ + ", lb, "³) / (", w.Short(kTwoSpanMomentDivisor), "·(", la,
                                    " + ", lb, "))"}),
                w.Number(r.Mmax), "кг·м"));
    if (!reactions.Valid) {
        rows.push_back(Note("Пролеты не образуют балку: реакции опор не определяются."));
        return section;
    }
    const std::string ra = w.Number(reactions.A);
    const std::string rc = w.Number(reactions.C);
    const std::string rb = w.Number(reactions.B);
    rows.push_back(Formula(TSheetWriter::Join({"Реакция RA⊥ (перпендикулярно скату) = qр⊥·LA / 2 − "
                                               "M / LA = ",
                                               q, "·", la, " / 2 − ", m, " / ", la}),
                           ra, "кг"));
    rows.push_back(Formula(TSheetWriter::Join({"Реакция RC⊥ (перпендикулярно скату) = qр⊥·LB / 2 − "
                                               "M / LB = ",
                                               q, "·", lb, " / 2 − ", m, " / ", lb}),
                           rc, "кг"));
    rows.push_back(
        Formula(TSheetWriter::Join({"Реакция RB⊥ (перпендикулярно скату) = qр⊥·(LA + "
                                    "LB) − RA⊥ − RC⊥ = ",
                                    q, "·(", la, " + ", lb, ") − ", w.Sub(ra), " − ", w.Sub(rc)}),
                rb, "кг"));
    const std::string cosA = w.Sub(record.Loads.CosA);
    const Extended cos = record.Loads.CosA;
    rows.push_back(Formula(
        TSheetWriter::Join({"Вертикальные реакции R = R⊥ / cos α: RA = ", w.Sub(ra), " / ", cosA,
                            " = ", w.Number(reactions.A / cos), "; RB = ", w.Sub(rb), " / ", cosA,
                            " = ", w.Number(reactions.B / cos), "; RC = ", w.Sub(rc), " / ", cosA}),
        w.Number(reactions.C / cos), "кг"));
    const TLoadArrangements arrangements = DesignArrangements(record);
    if (arrangements.Valid)
        AddShearAndSpanMoments(arrangements.Cases.front(), w, rows);
    return section;
}

} // namespace kalvera
