// The sections of the calculation sheet, each built from one recorded
// calculation; BuildSheet (sheet_builder.h) puts them in order.
#pragma once

#include "calc/calculation.h"
#include "calc/load_arrangements.h"
#include "calc/request.h"
#include "calc/support_reactions.h"
#include "report/printed_quantities.h"
#include "report/sheet.h"
#include "report/sheet_writer.h"

#include <string>
#include <vector>

namespace kalvera {

// What the sheet assumes and what it leaves to the designer (sheet_basis.cpp).
TSheetSection BasisSection(const TCalculation &record, const TSheetWriter &w);
TSheetSection NotCheckedSection(const TCalculation &record);

// The calculation step by step (sheet_steps.cpp).
TSheetSection InputsSection(const TRafterRequest &request, const TRafterInput &input,
                            const TSheetWriter &w);
TSheetSection LoadsSection(const TCalculation &record, const TSheetWriter &w);
TSheetSection GeometrySection(const TCalculation &record, const TSheetWriter &w);
TSheetSection StaticsSection(const TCalculation &record, const TSupportReactions &reactions,
                             const TSheetWriter &w);

// What the other load arrangements, the shear at B and the force along the
// slope show (sheet_arrangements.cpp).
TSheetSection ArrangementsSection(const TCalculation &record, const TSheetWriter &w);
TSheetSection ShearSection(const TCalculation &record, const TSheetWriter &w);
// The shear forces beside B and the largest span moments of one arrangement, as rows.
void AddShearAndSpanMoments(const TArrangementStatics &c, const TSheetWriter &w,
                            std::vector<TSheetRow> &rows);
TSheetSection AlongSlopeSection(const TCalculation &record, const TSheetWriter &w);

// The two checks and their conclusions (sheet_checks.cpp); with `invalid`
// not empty, the conclusions say the calculation is not valid, and why.
TSheetSection StrengthSection(const TRafterResult &r, const TPrintedQuantities &printed,
                              const std::string &invalid, const TSheetWriter &w);
TSheetSection DeflectionSection(const TCalculation &record, const std::string &invalid,
                                const TSheetWriter &w);

} // namespace kalvera
