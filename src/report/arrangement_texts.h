// The words for the load arrangements of the two-span beam
// (calc/load_arrangements.h): their names, and the warnings their statics
// give, in Russian.
//
//   ArrangementName(SnowOnA, false) -> "снег только на пролете А"
//   UpliftText({SnowOnA, 'C', -57.87}, false, w)
//     -> "Снег только на пролете А: реакция RC⊥ = −57,87 кг < 0 — стропильная нога
//         отрывается от опоры C; проверка верна, только если нога закреплена на опоре C
//         от подъема (анкеровка)."
#pragma once

#include "calc/load_arrangements.h"
#include "report/sheet_writer.h"

#include <string>
#include <string_view>

namespace kalvera {

// In the given-loads mode the one arrangement is the typed load on both spans.
std::string_view ArrangementName(TLoadArrangement arrangement, bool givenLoads);

std::string UpliftText(const TUplift &uplift, bool givenLoads, const TSheetWriter &w);

std::string GoverningMomentText(const TGoverningMoment &moment, float checkedMoment,
                                bool givenLoads, const TSheetWriter &w);

} // namespace kalvera
