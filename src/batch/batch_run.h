// One batch run: every row of the input table through the window's
// calculation, one output row per input row, in the same order.
#pragma once

#include "report/calculation.h"

#include <optional>
#include <string>
#include <string_view>

namespace kalvera::batch {

struct TBatchSettings {
    std::optional<char> Delimiter; // none: found from the header row
    std::string DecimalSymbol;     // "," or ".", UTF-8
};

// Receives every row that has a report, with the row's id (the cell of the
// table's "id" column, "" without one) and its line.
class TRowSheets {
  public:
    virtual ~TRowSheets() = default;
    virtual void Write(const TRafterRequest &request, const TCalculationRecord &record,
                       std::string_view id, long line) = 0;
};

// Reads the table from `inputFd` and writes the verdicts to `outputFd`,
// flushed. Rows that are no request become "invalid-row" rows and the run
// goes on. Throws TInputError when the table cannot be read on (no header, a
// missing column, broken quoting) and TOutputError when writing fails.
// With `sheets`, each row that has a report is handed to it as well.
void RunBatch(int inputFd, int outputFd, const TBatchSettings &settings,
              TRowSheets *sheets = nullptr);

} // namespace kalvera::batch
