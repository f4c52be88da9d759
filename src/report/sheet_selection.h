// How kalvera-batch --select chose the section a sheet is drawn for, as a
// section of the sheet of its own ("Подбор сечения"): the catalogue and how
// many of it were tried, the criterion, how many passed, the proposal (or,
// when none passes, the closest) and the verdict on the row's own section.
//
//   Принято сечение 40 × 200 мм (h/b > 4): наименьшее по площади из прошедших ...
//   Заданное сечение 50 × 150 мм: не проходит проверку прочности.
#pragma once

#include "calc/calculation.h"
#include "calc/request.h"
#include "calc/section_selection.h"
#include "report/sheet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

struct TSheetSelection {
    bool StandardCatalogue = true;  // the standard sections; false: a list the user gave
    std::int32_t SmallestWidth = 0; // mm; 0: no section left out for its width
    std::size_t Tried = 0;
    std::size_t Passing = 0;
    std::size_t Failed = 0;           // candidates whose calculation stopped
    std::optional<TSection> Proposal; // the sheet's section; none when no section passes
    std::optional<TSection> Closest;  // when none passes and some candidate ran
    std::string ClosestStrengthUse;   // its uses, percent, as the section table shows them
    std::string ClosestDeflectionUse;
    std::string TypedB; // the row's own section as typed
    std::string TypedH;
    bool TypedStrengthOk = false; // the row's own calculation's verdicts
    bool TypedDeflectionOk = false;
};

// `typed` is the calculation of `request` with its own section; `options`
// are the ones the selection was made with.
TSheetSelection SheetSelectionOf(const TSelection &selection, bool standardCatalogue,
                                 const TRafterRequest &request, const TRafterResult &typed,
                                 const TSelectionOptions &options = {});

// The section's rows; every text of the selection note is written here.
TSheetSection SelectionSection(const TSheetSelection &selection);

// `request` with the proposal's width and height typed in, whole millimetres,
// so that the sheet's inputs are the ones the proposal was calculated with.
TRafterRequest WithSection(TRafterRequest request, const TSection &section);

} // namespace kalvera
