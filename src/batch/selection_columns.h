// The section-selection columns kalvera-batch adds with --select, after the
// verdict columns:
//
//   SelB  SelH  SelStrengthUse  SelDeflectionUse  SelCount  SelSlender
//   50    200   84,6            92,1              31                    a proposal
//   40    200   95,1            88,0              49        h/b > 4     a slender one
//                                                 0                   none passes
//                                                                     the row faults
#pragma once

#include "batch/csv_writer.h"
#include "calc/section_selection.h"

#include <string_view>

namespace kalvera::batch {

void WriteSelectionHeader(TCsvWriter &writer);

// The proposal of `outcome`, the uses in percent with one decimal in `decimalSymbol`.
void WriteSelection(const TSelectionOutcome &outcome, std::string_view decimalSymbol,
                    TCsvWriter &writer);

// Empty selection cells, for a row that could not become a request.
void WriteNoSelection(TCsvWriter &writer);

} // namespace kalvera::batch
