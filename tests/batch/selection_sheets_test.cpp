// --select beside --sheets: a row that gets a sheet keeps its selection, and
// a row without a report gets neither.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

TEST(SelectWithSheets, EveryRowKeepsItsSelection) {
    const TScratchDir dir;
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    const std::vector<TInputRow> rows = {With(DefaultAssembledRow(","), {{"id", "north"}}),
                                         With(DefaultAssembledRow(","), {{"LEA", ""}})};
    const TProgramRun run =
        RunBatchProgram({"--select", "--sheets", dir.Path().string(), "--decimal", ","},
                        RenderTable(columns, rows, ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable table(run.Out, ';');
    ASSERT_EQ(table.RowCount(), 2u);
    const std::vector<std::string> names = {"SelB", "SelH", "SelStrengthUse", "SelDeflectionUse",
                                            "SelCount"};
    const std::vector<std::string> proposal = {"40", "200", "87,3", "69,0", "49"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table.At(0, names[i]), proposal[i]) << names[i];
        EXPECT_EQ(table.At(1, names[i]), "") << names[i];
    }
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"north.pdf"});
}

} // namespace
} // namespace kalvera::batch::testing
