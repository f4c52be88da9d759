// The line above the section list that says how the selection came out,
// worded as the window's section dialog words it.
//
//   "Обе проверки проходят сечения: 12 из 72. Самое легкое, 50 × 175 мм, выделено."
#pragma once

#include "calc/section_selection.h"

#include <string>

namespace kalvera::web {

std::string SelectionSummary(const TSelection &selection);

} // namespace kalvera::web
