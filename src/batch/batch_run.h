// One batch run: every row of the input table through the window's
// calculation, one output row per input row, in the same order.
#pragma once

#include "batch/byte_source.h"
#include "calc/calculation.h"
#include "calc/section_catalogue.h"
#include "calc/section_selection.h"
#include "report/sheet.h"
#include "report/sheet_selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch {

struct TBatchSettings {
    std::optional<char> Delimiter;      // none: found from the header row
    std::string DecimalSymbol;          // "," or "."; "": as the table's numbers say
    bool Select = false;                // add the selection columns
    std::vector<TSection> Sections;     // the candidates, when Select
    TSelectionOptions SelectionOptions; // the smallest width tried, when Select
    // The sheets' title block for the whole table; a row's own Object,
    // Element, Designer or Checker cell, when the table has the column and
    // the cell is not empty, takes the place of the text here.
    TSheetParticulars Particulars;
    // Carried cells exactly as they stand, even those a spreadsheet would
    // take for a formula (spreadsheet_text.h).
    bool RawCarried = false;
    // Where DecimalSymbol is "" and the table's first rows do not say.
    std::string RegionalDecimalSymbol = ".";
    // The output starts with a byte-order mark whatever the input.
    bool ByteOrderMark = false;
    // The output is a file of the run's own, open for reading and writing
    // from its start: a mark that a Windows-1251 cell asks for after the
    // first write-out still goes first, once the table is whole.
    bool OutputTakesLateMark = false;
};

// Receives every row that has a report, with the row's id (the cell of the
// table's "id" column, "" without one) and its line. With --select, the
// sheet is the proposal's, or the row's own when no section passes. The row names its sheet
// in the table's "sheet" column and is flushed before the sheet is written,
// so that an interrupted run's table lists every sheet it finished.
class TRowSheets {
  public:
    virtual ~TRowSheets() = default;
    // The file name the row's sheet gets, unique within the run.
    virtual std::string NameFor(std::string_view id, long line) = 0;
    // With `selection`, the sheet tells how its section was chosen.
    virtual void Write(const TRafterRequest &request, const TCalculation &record,
                       const TSheetParticulars &particulars, const std::string &name, long line,
                       const TSheetSelection *selection = nullptr) = 0;
};

// The rows read ahead to find the table's decimal symbol, at most: a table of
// whole numbers says nothing, and is not held in memory for it.
inline constexpr std::size_t kDecimalLookaheadRows = 1000;

// Reads the table from `input` and writes the verdicts to `outputFd`,
// flushed. Rows that are no request become "invalid-row" rows and the run
// goes on. Throws TInputError when the table cannot be read on (no header, a
// missing column, broken quoting), TOutputError when writing fails and
// std::bad_alloc when memory runs out. With `sheets`, each row that has a
// report is handed to it as well, and the table ends with a "sheet" column.
void RunBatch(TByteSource &input, int outputFd, const TBatchSettings &settings,
              TRowSheets *sheets = nullptr);

// How a run ended: its exit status and, unless it is 0, the message for the
// user (without the program's name).
struct TBatchEnd {
    int ExitStatus = 0;
    std::string Message;

    friend bool operator==(const TBatchEnd &, const TBatchEnd &) = default;
};

// RunBatch with its failures turned into their exit status and message; an
// input failure's message starts with `inputName`.
//   {2, "roof.csv: line 4: misplaced quotation mark (the row starts at line 3)"}
TBatchEnd RunBatchToEnd(TByteSource &input, int outputFd, const TBatchSettings &settings,
                        std::string_view inputName, TRowSheets *sheets = nullptr);

// The message of an exhausted memory, for every place that catches it.
inline constexpr std::string_view kOutOfMemoryMessage = "not enough memory to go on with the table";

} // namespace kalvera::batch
