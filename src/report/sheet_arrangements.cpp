#include "report/sheet_sections.h"

#include "calc/design_constants.h"
#include "calc/load_arrangements.h"
#include "report/arrangement_texts.h"

namespace kalvera {

namespace {

constexpr float kNewtonsPerKilogram = 10;
constexpr float kShearShapeFactor = 1.5f; // tau = 1.5 Q / A at the middle of a rectangle

void AddArrangement(const TArrangementStatics &c, const TCalculation &record, const TSheetWriter &w,
                    std::vector<TSheetRow> &rows) {
    const TRafterResult &r = record.Result;
    const bool onA = c.Arrangement == TLoadArrangement::SnowOnA;
    const std::string qa = w.Sub(c.qA);
    const std::string qb = w.Sub(c.qB);
    rows.push_back(Note(TSheetWriter::Join({"Загружение «", ArrangementName(c.Arrangement, false),
                                            "»: qA⊥ = ", onA ? "qр⊥" : "g⊥", " = ", w.Number(c.qA),
                                            " кг/м, qB⊥ = ", onA ? "g⊥" : "qр⊥", " = ",
                                            w.Number(c.qB), " кг/м."})));
    const std::string la = w.Sub(r.LA);
    const std::string lb = w.Sub(r.LB);
    const std::string eight = w.Short(kTwoSpanMomentDivisor);
    rows.push_back(Formula(
        TSheetWriter::Join({"MB = (qA⊥·LA³ + qB⊥·LB³) / (", eight, "·(LA + LB)) = (", qa, "·", la,
                            "³ + ", qb, "·", lb, "³) / (", eight, "·(", la, " + ", lb, "))"}),
        w.Number(c.SupportMoment), "кг·м"));
    const auto reaction = [&](std::string_view support, Extended across, Extended vertical) {
        rows.push_back(Quantity(TSheetWriter::Join({"R", support, "⊥ (перпендикулярно скату)"}),
                                w.Number(across), "кг"));
        rows.push_back(Quantity(TSheetWriter::Join({"R", support, " (вертикальная)"}),
                                w.Number(vertical), "кг"));
    };
    reaction("A", c.RA, c.VA);
    reaction("B", c.RB, c.VB);
    reaction("C", c.RC, c.VC);
    AddShearAndSpanMoments(c, w, rows);
}

} // namespace

void AddShearAndSpanMoments(const TArrangementStatics &c, const TSheetWriter &w,
                            std::vector<TSheetRow> &rows) {
    rows.push_back(Quantity("Q слева от опоры B", w.Number(c.ShearLeft), "кг"));
    rows.push_back(Quantity("Q справа от опоры B", w.Number(c.ShearRight), "кг"));
    const auto peak = [&](std::string_view span, std::string_view end,
                          const std::optional<TSpanPeak> &p) {
        if (p)
            rows.push_back(Quantity(TSheetWriter::Join({"Mпр в пролете ", span, " (x = ",
                                                        w.Number(p->X, 3), " м от ", end, ")"}),
                                    w.Number(p->M), "кг·м"));
        else
            rows.push_back(Quantity(
                TSheetWriter::Join({"Mпр в пролете ", span, " (положительного момента нет)"}),
                "—"));
    };
    peak("А", "A", c.PeakA);
    peak("В", "C", c.PeakB);
}

TSheetSection ArrangementsSection(const TCalculation &record, const TSheetWriter &w) {
    TSheetSection section{"Загружения снегом одного пролета", 2, {}};
    auto &rows = section.Rows;
    if (record.Input.GivenLoads) {
        rows.push_back(Note("Загружения снегом одного пролета не рассматриваются: при заданных "
                            "нагрузках неизвестно, какая их часть — снег, а какая — постоянная "
                            "нагрузка."));
        return section;
    }
    const TLoadArrangements arrangements = DesignArrangements(record);
    if (!arrangements.Valid) {
        rows.push_back(Note("Пролеты не образуют балку: загружения не рассматриваются."));
        return section;
    }
    const TRafterLoads &loads = record.Loads;
    rows.push_back(
        Formula(TSheetWriter::Join(
                    {"Постоянная расчетная поперек оси g⊥ = γf·(gстр + gобр + gпокр)·cos²α = ",
                     w.Short(Extended(kDeadLoadFactor)), "·(", w.Sub(loads.GStr), " + ",
                     w.Sub(loads.GObr), " + ", w.Sub(loads.GPokr), ")·", w.Sub(loads.CosA), "²"}),
                w.Number(arrangements.DeadAcross), "кг/м"));
    rows.push_back(Note(TSheetWriter::Join(
        {"Постоянная нагрузка с γf = ", w.Short(Extended(kDeadLoadFactor)),
         " — на обоих пролетах, расчетный снег с γf,s = ", w.Short(record.Input.Yf),
         " — на одном; реакции R⊥ перпендикулярны скату, вертикальные R = R⊥ / cos α."})));
    for (const TArrangementStatics &c : arrangements.Cases)
        if (c.Arrangement != TLoadArrangement::SnowOnBoth)
            AddArrangement(c, record, w, rows);
    return section;
}

TSheetSection ShearSection(const TCalculation &record, const TSheetWriter &w) {
    TSheetSection section{"Поперечная сила у опоры B", 1, {}};
    auto &rows = section.Rows;
    const TLoadArrangements arrangements = DesignArrangements(record);
    if (!arrangements.Valid) {
        rows.push_back(Note("Пролеты не образуют балку: поперечная сила не определяется."));
        return section;
    }
    const TArrangementStatics *largest = nullptr;
    bool left = true;
    Extended q = 0;
    for (const TArrangementStatics &c : arrangements.Cases) {
        for (const auto &[isLeft, value] : {std::pair{true, c.ShearLeft}, {false, c.ShearRight}})
            if (largest == nullptr || value > q) {
                largest = &c;
                left = isLeft;
                q = value;
            }
    }
    rows.push_back(
        Formula(TSheetWriter::Join({"Наибольшая поперечная сила у опоры B Q (",
                                    ArrangementName(largest->Arrangement, record.Input.GivenLoads),
                                    left ? ", слева от B)" : ", справа от B)"}),
                w.Number(q), "кг"));
    const std::int32_t b = record.Input.StrBmm;
    const std::int32_t h = record.Input.StrHmm;
    const Extended tau =
        Extended{kShearShapeFactor} * q * kNewtonsPerKilogram / (Extended{b} * Extended{h});
    rows.push_back(Formula(
        TSheetWriter::Join({"Касательное напряжение τ = ", w.Short(kShearShapeFactor), "·Q·",
                            w.Short(kNewtonsPerKilogram), " / (b·h) = ", w.Short(kShearShapeFactor),
                            "·", w.Sub(q), "·", w.Short(kNewtonsPerKilogram), " / (",
                            std::to_string(b), "·", std::to_string(h), ")   (b, h в мм)"}),
        IsFinite(tau) ? w.Number(tau) : std::string("—"), "МПа"));
    rows.push_back(Note("τ приведено для сведения: программа не сравнивает его с расчетным "
                        "сопротивлением скалыванию — проверка среза не выполнялась."));
    return section;
}

TSheetSection AlongSlopeSection(const TCalculation &record, const TSheetWriter &w) {
    TSheetSection section{"Составляющая нагрузки вдоль ската", 1, {}};
    auto &rows = section.Rows;
    const auto along = AlongSlopeForce(record);
    if (!along) {
        rows.push_back(
            Note("Угол наклона не дает синуса: составляющая вдоль ската не определяется."));
        return section;
    }
    const TRafterInput &in = record.Input;
    rows.push_back(
        Formula("sin α = sin " + w.Sub(w.Short(in.Ugol)) + "°", w.Number(along->SinA), ""));
    rows.push_back(Formula(
        TSheetWriter::Join({"Сила вдоль ската N = qр·(A + B)·sin α = ", w.Sub(record.Loads.qr),
                            "·(", w.Sub(w.Short(in.A)), " + ", w.Sub(w.Short(in.B)), ")·",
                            w.Sub(along->SinA), "   (A, B в м)"}),
        w.Number(along->N), "кг"));
    rows.push_back(Note("Составляющая вдоль ската в проверку прочности не входит: проверяется "
                        "изгиб от составляющей, перпендикулярной скату; сила N передается на "
                        "опоры (узлы) и требует их проверки; сжатие с изгибом не проверялось."));
    return section;
}

} // namespace kalvera
