// A project file as kalvera-batch's table, and a table as a project: the
// road between the two stays the table's, so a project's rows run through
// exactly what a CSV table's rows run through.
//
//   kalvera-batch roof.kalvera --sheets sheets/   (the marks as ids)
//   kalvera-batch roof.csv --to-project roof.kalvera
#pragma once

#include "batch/byte_source.h"
#include "project/project.h"
#include "report/sheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvera::batch {

// Whether `path` names a project file: it ends in ".kalvera" (any letter case).
bool IsProjectPath(std::string_view path);

// The project as a ';'-delimited table with the columns Марка (the row's id
// and its sheet's element mark), the fourteen fields, CBSort and CB1. Throws TInputError when the
// elements were typed with different decimal symbols, which one table cannot hold.
std::string ProjectTable(const TProject &project);
// The decimal symbol of the project's texts; none for a project without elements.
std::optional<std::string> ProjectDecimalSymbol(const TProject &project);

// Every row of the table as an element: the mark from the id or "Марка"
// column ("Элемент N", N the row's line, where there is none), the texts as
// they stand, `smallestWidth` for the selection; the particulars from
// `particulars`, else from the first row's Object, Designer and Checker
// cells. `decimalSymbol` "" takes the table's own, else `regional`.
// Throws TInputError for a table that cannot be read, a row that is no
// request, or a mark that stands twice.
TProject TableProject(TByteSource &input, std::optional<char> delimiter,
                      const std::string &decimalSymbol, const std::string &regional,
                      const TSheetParticulars &particulars, std::int32_t smallestWidth);

} // namespace kalvera::batch
