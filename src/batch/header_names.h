// What a header cell names: a table may name its columns by the controls'
// names ("LEA", "CBSort", "CB1", "id", "Object", …, exactly as written) or
// in the window's own Russian words, in any letter case and with blanks
// around them ("Пролет А, мм", "Сорт древесины", "Марка", "Объект", …), as a
// designer types them in a spreadsheet.
//
//   HeaderColumn("пролет а, мм ")  -> Field LEA
//   HeaderColumn("МАРКА")          -> Mark
//   HeaderColumn("ID")             -> Id
//   HeaderColumn("Примечание")     -> Other (carried through)
#pragma once

#include "calc/request.h"
#include "report/sheet.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kalvera::batch {

enum class THeaderKind {
    Field, // one of the fourteen input fields
    Grade, // CBSort, "Сорт древесины"
    Mode,  // CB1, the given-loads check box's caption
    Id,    // id (any letter case): the row's id
    Mark,  // "Марка", "Марка элемента": the row's id and its sheet's element mark
    Object,   // Object, "Объект"
    Element,  // Element: the sheet's element mark alone
    Designer, // Designer, "Разработал"
    Checker,  // Checker, "Проверил"
    Other,    // carried through as it stands
};

struct THeaderColumn {
    THeaderKind Kind = THeaderKind::Other;
    TInputField Field = TInputField::LEA; // for Field
};

THeaderColumn HeaderColumn(std::string_view name);

// The row's id: the column named "id" (any letter case), else "Марка", if
// the table has one.
std::optional<std::size_t> IdColumn(std::span<const std::string> header);

// The optional columns of the sheets' title block, by their names; without
// an "Element" column the mark ("Марка") names the element.
struct TParticularColumns {
    std::optional<std::size_t> Object, Element, Designer, Checker;

    explicit TParticularColumns(std::span<const std::string> header);
    // The row's own texts where it has them, else the table's.
    TSheetParticulars Of(std::span<const std::string> row, const TSheetParticulars &table) const;
};

// `text` without the blanks around it and with the Latin and Russian
// capitals (Ё included) made small: "  Пролет А " -> "пролет а".
std::string FoldedName(std::string_view text);

} // namespace kalvera::batch
