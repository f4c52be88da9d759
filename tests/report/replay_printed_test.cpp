// The report's printed numbers for every whole request of the replay table,
// as the x87 build printed them.
#include "calc/calculation.h"
#include "replay/replay_rows.h"
#include "report/recording_report_box.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace kalvera::replay {
#include "replay/x87_replay_table.inc"
} // namespace kalvera::replay

namespace kalvera {
namespace {

// Recalculates each row marked as having no failure, prints its quantities with the row's own
// decimal symbol and compares the texts exactly.
TEST(ReplayTable, PrintedNumbersOfWholeRequests) {
    int mismatches = 0;
    int printed = 0;
    for (const replay::TRequestRow &row : replay::kRequestRows) {
        // Only rows with Failure -1 are expected to yield a calculation with numbers to compare.
        if (row.Failure != -1)
            continue;
        const TCalculationOutcome outcome = Calculate(replay::RequestOf(row));
        const auto *calculation = std::get_if<TCalculation>(&outcome);
        // Ends the test here, since the pointer is dereferenced next.
        ASSERT_NE(calculation, nullptr) << row.Texts[0];
        const TRafterResult *result = &calculation->Result;
        const TPrintedQuantities p = PrintQuantities(*result, row.DecimalSymbol);
        // The order must match that of row.Printed, as the two are compared by index.
        const std::string actual[] = {p.Mmax, p.Capacity, p.Reserve, p.Fmax,
                                      p.Flim, p.W,        p.I,       p.fmd};
        // Counts every number compared, while details are shown for the first ten mismatches only.
        for (std::size_t i = 0; i < std::size(actual); ++i, ++printed)
            if (actual[i] != row.Printed[i] && ++mismatches <= 10)
                ADD_FAILURE() << "LEA " << row.Texts[0] << ", number " << i << ": printed "
                              << actual[i] << ", expected " << row.Printed[i];
    }
    EXPECT_EQ(mismatches, 0) << "of " << printed;
}

} // namespace
} // namespace kalvera
