// The decimal symbol a table's numbers use, for `--decimal auto`: a number
// field holding a comma and no point says ",", one holding a point and no
// comma says "."; a row says what its fields agree on. A table written under
// Russian settings ("1,6") is read as such whatever the locale of the machine
// that runs the tool.
//
//   fields "3000", "30", "1,6"  -> Comma
//   fields "3000", "30", "120"  -> None     (whole numbers say nothing)
//   fields "1,6", "2.5"         -> Ambiguous
#pragma once

#include "batch/column_map.h"

#include <span>
#include <string>

namespace kalvera::batch {

enum class TDecimalEvidence { None, Comma, Point, Ambiguous };

// What the number fields of `row` (ColumnCount() cells; any other row says
// nothing) say of the decimal symbol.
TDecimalEvidence DecimalEvidenceOf(std::span<const std::string> row, const TColumnMap &columns);

} // namespace kalvera::batch
