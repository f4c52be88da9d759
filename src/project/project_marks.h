// The marks of a project's elements, as the window gives them: each names
// one element, so a new, copied or renamed element takes a mark no other
// element has.
//
//   NewMark(project)            -> "СН-3" for a project of two elements
//   CopyMark(project, "СН-1")   -> "СН-1 (копия)", then "СН-1 (копия 2)", ...
//   MarkProblem(project, 0, "СН-2", "СН-2") -> "Марка «СН-2» уже есть в проекте."
#pragma once

#include "project/project.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera {

// "СН-" and the first free number from the element count on.
std::string NewMark(const TProject &project);

// The mark for a copy of the element marked `mark`: "… (копия)", then
// "… (копия 2)", …; a copy of a copy is numbered on from the same original.
std::string CopyMark(const TProject &project, std::string_view mark);

// Why element `index` cannot be marked `mark` (empty, or another element's),
// naming it as `shown` (the mark as the title block shows it); nothing when
// it can.
std::optional<std::string> MarkProblem(const TProject &project, std::size_t index,
                                       std::string_view mark, std::string_view shown);

} // namespace kalvera
