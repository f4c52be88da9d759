// The --sections list of kalvera-batch: rafter sections to choose from in
// place of the standard catalogue, each as width x height in whole millimetres.
//
//   ParseSectionList("50x150,50x175,60x200") -> {{50, 150}, {50, 175}, {60, 200}}
//   ParseSectionList("50x150, 60X200")       -> {{50, 150}, {60, 200}}
//   ParseSectionList("50×175,60х200")        -> {{50, 175}, {60, 200}}  (sign, Cyrillic)
//   ParseSectionList("50x150,,60x200")       -> "item 2 is empty; ..."
#pragma once

#include "calc/section_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalvera::batch {

// A whole number of millimetres from 1 to 99999, digits only, leading zeros
// allowed ("050" is 50); none for anything else ("0", "4.5", "-5", " 50").
std::optional<std::int32_t> ParseMillimetres(std::string_view text);

// The sections in the order given, or why the list is malformed: an empty
// list or item, sizes that are not whole positive millimetres (at most
// 99999), a missing or doubled cross ("x", "X", "×", "х", "Х"), a section
// listed twice.
std::variant<std::vector<TSection>, std::string> ParseSectionList(std::string_view text);

} // namespace kalvera::batch
