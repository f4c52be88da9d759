// The marks of a project's elements: each names one element, so a new or a
// renamed element must take a mark no other element has.
//
//   FreeMark(project, "СН-1")       -> "СН-3" when СН-1 and СН-2 are taken
//   MarkProblem(project, 0, "СН-2") -> "Марка «СН-2» уже есть в проекте: элемент 2."
#pragma once

#include "project/project.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

// The mark for an element made from the one marked `base`: `base` itself
// while no element has it, else its trailing number counted up ("СН-1",
// "СН-2", ...), or "-2", "-3", ... after a mark that ends in none.
std::string FreeMark(const TProject &project, std::string_view base);

// Why element `index` cannot be marked `mark` (empty, or another element's),
// in Russian; nothing when it can.
std::optional<std::string> MarkProblem(const TProject &project, std::size_t index,
                                       std::string_view mark);

} // namespace kalvera
