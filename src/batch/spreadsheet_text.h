// A carried text cell as a spreadsheet will read it: a cell that it would
// take for a formula gets an apostrophe before it, the mark spreadsheets
// read as "this cell is text" (the remedy OWASP's verification standard
// names for formula injection), so that "=HYPERLINK(...)" in an id or a note
// column shows as the text it is and runs nothing.
//
//   SpreadsheetText("=HYPERLINK(\"x\")") -> "'=HYPERLINK(\"x\")"
//   SpreadsheetText("+7 913")            -> "'+7 913"
//   SpreadsheetText("  @SUM(A1)")        -> "'  @SUM(A1)"  (blanks first change nothing)
//   SpreadsheetText("-12,5")             -> "-12,5"        (a number stays a number)
//   SpreadsheetText("north")             -> "north"
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

// True when a spreadsheet would take `text` for a formula: its first
// character after any spaces is "=", "+", "-", "@", a tab, a carriage
// return or a NUL, and it is not a plain number ("-12,5", "+3", "-1.5e3").
bool ReadsAsFormula(std::string_view text);

// `text`, with an apostrophe before it when ReadsAsFormula.
std::string SpreadsheetText(std::string_view text);

} // namespace kalvera::batch
