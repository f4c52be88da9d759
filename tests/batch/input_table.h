// Input tables for the tests: rows that start as the window's default form
// and differ where a test says so, written out as CSV.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {

// Column name -> cell text.
using TInputRow = std::map<std::string, std::string>;

// The sixteen input columns in the order of the form.
const std::vector<std::string> &InputColumns();

// The main window's defaults in the assembled-loads mode: 3000, 2000, 30,
// 50 x 150 at 1200, battens 100 x 32 at 350, 10, 120, 1.6, grade 2, CB1 0.
TInputRow DefaultAssembledRow(std::string_view decimalSymbol);
// The same with CB1 1, the load fields at 200 and 130 and the assembled-only
// fields empty.
TInputRow DefaultGivenRow(std::string_view decimalSymbol);

// `row` with the cells of `changes` put in.
TInputRow With(TInputRow row, const TInputRow &changes);

// A header of `columns` and one line per row; a cell is quoted only when it
// holds the delimiter, a quotation mark or a line break, so blanks stand bare.
std::string RenderTable(const std::vector<std::string> &columns, const std::vector<TInputRow> &rows,
                        char delimiter, std::string_view lineBreak = "\n");

// A table of one valid given-loads row with the id "1", in the ',' notation and
// ';'-delimited: the smallest table that has a report.
std::string OneGivenRowTable();

// `utf8` as UTF-16 with its byte-order mark first, as a spreadsheet's
// "Unicode text" export writes it (little-endian there).
std::string Utf16WithMark(std::string_view utf8, bool littleEndian);

} // namespace kalvera::batch::testing
