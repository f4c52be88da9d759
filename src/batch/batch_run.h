// One batch run: every row of the input table through the window's
// calculation, one output row per input row, in the same order.
#pragma once

#include "report/section_catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace kalvera::batch {

struct TBatchSettings {
    std::optional<char> Delimiter;  // none: found from the header row
    std::string DecimalSymbol;      // "," or ".", UTF-8
    bool Select = false;            // add the selection columns
    std::vector<TSection> Sections; // the candidates, when Select
};

// Reads the table from `inputFd` and writes the verdicts to `outputFd`,
// flushed. Rows that are no request become "invalid-row" rows and the run
// goes on. Throws TInputError when the table cannot be read on (no header, a
// missing column, broken quoting) and TOutputError when writing fails.
void RunBatch(int inputFd, int outputFd, const TBatchSettings &settings);

} // namespace kalvera::batch
