// An input as the calculation read it: the shortest decimal text that the
// calculation's own reading turns into the same stored value, so that two
// sheets printing the same inputs come from the same calculation.
//
//   ExactReading(TInputField::LEA, 3.0f, ",")          -> "3000"
//   ExactReading(TInputField::LEqr, 222.857101f, ",")  -> "222,8571"
//   ExactReading(TInputField::LEqr, 222.857208f, ",")  -> "222,8572"
#pragma once

#include "calc/request.h"

#include <string>
#include <string_view>

namespace kalvera {

// `stored` is the field's value as the calculation holds it (metres for
// the lengths typed in millimetres).
std::string ExactReading(TInputField field, float stored, std::string_view decimalSymbol);

} // namespace kalvera
