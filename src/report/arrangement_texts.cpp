#include "report/arrangement_texts.h"

namespace kalvera {

std::string_view ArrangementName(TLoadArrangement arrangement, bool givenLoads) {
    switch (arrangement) {
    case TLoadArrangement::SnowOnA:
        return "снег только на пролете А";
    case TLoadArrangement::SnowOnB:
        return "снег только на пролете В";
    case TLoadArrangement::SnowOnBoth:
        break;
    }
    return givenLoads ? "заданная нагрузка на обоих пролетах" : "снег на обоих пролетах";
}

namespace {

std::string Capitalised(std::string_view name) {
    // Every name begins with a lower-case Cyrillic letter of two bytes, "с" or "з".
    std::string text(name);
    if (text.rfind("с", 0) == 0)
        text.replace(0, 2, "С");
    else if (text.rfind("з", 0) == 0)
        text.replace(0, 2, "З");
    return text;
}

} // namespace

std::string UpliftText(const TUplift &uplift, bool givenLoads, const TSheetWriter &w) {
    const std::string support(1, uplift.Support);
    return TSheetWriter::Join({Capitalised(ArrangementName(uplift.Arrangement, givenLoads)),
                               ": реакция R", support, "⊥ = ", w.Number(uplift.Reaction),
                               " кг < 0 — стропильная нога отрывается от опоры ", support,
                               "; проверка верна, только если нога закреплена на опоре ", support,
                               " от подъема (анкеровка)."});
}

std::string GoverningMomentText(const TGoverningMoment &moment, float checkedMoment,
                                bool givenLoads, const TSheetWriter &w) {
    const std::string where = moment.AtSupport
                                  ? std::string("над опорой B")
                                  : std::string(moment.Span == 'A' ? "в пролете А" : "в пролете В");
    return TSheetWriter::Join(
        {Capitalised(ArrangementName(moment.Arrangement, givenLoads)), ": момент ", where,
         " M = ", w.Number(moment.M),
         " кг·м по модулю больше проверенного опорного момента Mmax = ", w.Number(checkedMoment),
         " кг·м; вывод о прочности дан по Mmax и при этом загружении "
         "может быть неверен."});
}

} // namespace kalvera
