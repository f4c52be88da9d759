// --select and --sections: the lightest passing section added to each row,
// checked against rows that type that section in, and the list's errors.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

const std::vector<std::string> kSelectionColumns = {
    "SelB", "SelH", "SelStrengthUse", "SelDeflectionUse", "SelCount", "SelSlender"};

std::vector<std::string> Columns() {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    return columns;
}

TProgramRun RunWith(const std::vector<TInputRow> &rows, std::string_view symbol,
                    std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--decimal", std::string(symbol)});
    return RunBatchProgram(arguments, RenderTable(Columns(), rows, ';'));
}

TCsvTable RunTable(const std::vector<TInputRow> &rows, std::string_view symbol,
                   std::vector<std::string> arguments) {
    const TProgramRun run = RunWith(rows, symbol, std::move(arguments));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    return TCsvTable(run.Out, ';');
}

std::vector<std::string> Selection(const TCsvTable &table, std::size_t row) {
    std::vector<std::string> cells;
    for (const std::string &column : kSelectionColumns)
        cells.push_back(table.At(row, column));
    return cells;
}

struct TModeCase {
    const char *name;
    bool GivenLoads;
    // SelB, SelH, uses with a decimal comma, SelCount, SelSlender
    std::vector<std::string> Expected;
};

class SelectDefaultDesign : public ::testing::TestWithParam<TModeCase> {
  protected:
    TInputRow Row(std::string_view symbol) const {
        return GetParam().GivenLoads ? DefaultGivenRow(symbol) : DefaultAssembledRow(symbol);
    }
};

TEST_P(SelectDefaultDesign, AddsTheProposalAfterTheUnchangedRow) {
    for (const char *symbol : {",", "."}) {
        SCOPED_TRACE(symbol);
        const TCsvTable plain = RunTable({Row(symbol)}, symbol, {});
        const TCsvTable selected = RunTable({Row(symbol)}, symbol, {"--select"});

        std::vector<std::string> header = plain.Header();
        header.insert(header.end(), kSelectionColumns.begin(), kSelectionColumns.end());
        EXPECT_EQ(selected.Header(), header);
        ASSERT_EQ(selected.RowCount(), 1u);
        const std::vector<std::string> &row = selected.Row(0);
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.end() - 6), plain.Row(0));

        std::vector<std::string> expected = GetParam().Expected;
        for (std::string *use : {&expected[2], &expected[3]})
            use->replace(use->find(','), 1, symbol);
        EXPECT_EQ(Selection(selected, 0), expected);
    }
}

TEST_P(SelectDefaultDesign, TheProposalTypedInPassesBothChecks) {
    const TCsvTable selected = RunTable({Row(",")}, ",", {"--select"});
    const TCsvTable typed = RunTable(
        {With(Row(","), {{"LEStrB", selected.At(0, "SelB")}, {"LEStrH", selected.At(0, "SelH")}})},
        ",", {});
    EXPECT_EQ(typed.At(0, "StrengthOk"), "1");
    EXPECT_EQ(typed.At(0, "DeflectionOk"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    BothLoadModes, SelectDefaultDesign,
    ::testing::Values(
        TModeCase{"assembled_loads", false, {"40", "200", "87,3", "69,0", "49", "h/b > 4"}},
        TModeCase{"given_loads", true, {"40", "175", "82,4", "73,9", "54", "h/b > 4"}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(SelectRows, EachRowGetsItsOwnSelection) {
    struct TCase {
        const char *Name;
        TInputRow Changes;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        // The row's own section is not read for the selection.
        {"empty width", {{"LEStrB", ""}}, {"40", "200", "87,3", "69,0", "49", "h/b > 4"}},
        {"width no number",
         {{"LEStrB", "abc"}, {"LEStrH", "1,5"}},
         {"40", "200", "87,3", "69,0", "49", "h/b > 4"}},
        {"missing span", {{"LEA", ""}}, {"", "", "", "", "", ""}},
        {"pitch no number", {{"LEUgol", "x"}}, {"", "", "", "", "", ""}},
        {"zero batten spacing", {{"LEObrStep", "0"}}, {"", "", "", "", "", ""}},
        {"nothing passes", {{"LESnow", "3000"}}, {"", "", "", "", "0", ""}},
    };
    std::vector<TInputRow> rows;
    for (const TCase &c : cases)
        rows.push_back(With(DefaultAssembledRow(","), c.Changes));
    const TCsvTable table = RunTable(rows, ",", {"--select"});
    ASSERT_EQ(table.RowCount(), std::size(cases));
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(Selection(table, row), cases[row].Expected) << cases[row].Name;
}

TEST(SelectRows, AnInvalidRowGetsEmptySelectionCells) {
    const std::string table =
        RenderTable(Columns(), {DefaultAssembledRow(",")}, ';') + "short;row\n";
    const TProgramRun run = RunBatchProgram({"--select", "--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');
    ASSERT_EQ(out.RowCount(), 2u);
    EXPECT_EQ(out.At(1, "status"), "invalid-row");
    EXPECT_EQ(Selection(out, 1), (std::vector<std::string>{"", "", "", "", "", ""}));
    EXPECT_EQ(out.At(0, "SelB"), "40");
}

TEST(SectionsOption, ReplacesTheCatalogueAndImpliesSelect) {
    struct TCase {
        const char *List;
        std::vector<std::string> Expected; // for the default assembled row
    };
    const TCase cases[] = {
        {"50x150,50x175,60x200", {"50", "175", "91,4", "82,6", "2", ""}},
        {"60x200,50x175", {"50", "175", "91,4", "82,6", "2", ""}},
        {"44x75,50x150", {"", "", "", "", "0", ""}},
        {"40x200", {"40", "200", "87,3", "69,0", "1", "h/b > 4"}},
        // The multiplication sign and the Cyrillic letter, as a designer types them.
        {"50\u00D7150,50\u00D7175,60\u0445200", {"50", "175", "91,4", "82,6", "2", ""}},
        {"40\u0425200", {"40", "200", "87,3", "69,0", "1", "h/b > 4"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.List);
        const TCsvTable table = RunTable({DefaultAssembledRow(",")}, ",", {"--sections", c.List});
        EXPECT_EQ(Selection(table, 0), c.Expected);
    }
}

TEST(SectionsOption, AMalformedListEndsWithStatus2AndNoOutput) {
    struct TCase {
        const char *List;
        const char *Reason;
    };
    const TCase cases[] = {
        {"", "--sections: item 1 is empty"},
        {"50x150;60x200", "--sections: '50x150;60x200' is no section"},
        {"50x150,50xabc", "--sections: '50xabc' has a size"},
        {"50x150,50x150", "--sections: '50x150' is listed twice"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.List);
        const TScratchDir dir;
        const std::string output = (dir.Path() / "out.csv").string();
        const TProgramRun run = RunWith({DefaultAssembledRow(",")}, ",",
                                        {"--select", "--sections", c.List, "-o", output});
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        EXPECT_TRUE(dir.Files().empty());
    }
}

TEST(SelectRows, TheSlenderColumnMarksOnlySectionsAboveFourHeightsToAWidth) {
    struct TCase {
        const char *List;
        const char *Slender;
    };
    const TCase cases[] = {
        {"40x200", "h/b > 4"}, // h/b = 5
        {"40x175", "h/b > 4"}, // h/b = 4,375
        {"50x200", ""},        // exactly 4
        {"50x201", "h/b > 4"}, // just above
        {"100x250", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.List);
        // The given loads of the default design pass every one of these.
        const TCsvTable table = RunTable({DefaultGivenRow(",")}, ",", {"--sections", c.List});
        EXPECT_EQ(table.At(0, "SelCount"), "1");
        EXPECT_EQ(table.At(0, "SelSlender"), c.Slender);
    }
}

// The standard sections at least `width` wide, as a --sections list.
std::string StandardListFrom(int width) {
    // Width, then the lowest and the highest height, every 25 mm between.
    const int catalogue[][3] = {{40, 75, 275},   {44, 75, 275},   {50, 75, 275},   {60, 75, 275},
                                {75, 75, 275},   {100, 100, 275}, {125, 125, 250}, {150, 150, 250},
                                {175, 175, 250}, {200, 200, 250}, {250, 250, 250}};
    std::string list;
    for (const auto &[b, lowest, highest] : catalogue)
        if (b >= width)
            for (int h = lowest; h <= highest; h += 25)
                list += (list.empty() ? "" : ",") + std::to_string(b) + "x" + std::to_string(h);
    return list;
}

TEST(MinThicknessOption, IsTheSelectionFromTheWideEnoughStandardSections) {
    const std::vector<TInputRow> rows = {DefaultAssembledRow(","), DefaultGivenRow(","),
                                         With(DefaultAssembledRow(","), {{"LESnow", "400"}})};
    // The standard list written out must be the catalogue itself.
    EXPECT_EQ(RunWith(rows, ",", {"--select"}).Out,
              RunWith(rows, ",", {"--sections", StandardListFrom(0)}).Out);
    for (const int width : {1, 40, 41, 44, 50, 75, 150, 250}) {
        SCOPED_TRACE(width);
        const TCsvTable filtered = RunTable(rows, ",", {"--min-thickness", std::to_string(width)});
        const TCsvTable listed = RunTable(rows, ",", {"--sections", StandardListFrom(width)});
        ASSERT_EQ(filtered.RowCount(), rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(Selection(filtered, row), Selection(listed, row)) << row;
            if (!filtered.At(row, "SelB").empty()) {
                EXPECT_GE(std::stoi(filtered.At(row, "SelB")), width) << row;
            }
        }
    }
}

TEST(MinThicknessOption, TheCataloguesOwnSmallestChangesNotOneByte) {
    const std::vector<TInputRow> rows = {DefaultAssembledRow(","), DefaultGivenRow(",")};
    const std::string plain = RunWith(rows, ",", {"--select"}).Out;
    EXPECT_EQ(RunWith(rows, ",", {"--min-thickness", "40"}).Out, plain);
    EXPECT_EQ(RunWith(rows, ",", {"--select", "--min-thickness", "040"}).Out, plain);
}

TEST(MinThicknessOption, ThickerThanEverySectionLeavesNoneToPass) {
    const TCsvTable table = RunTable({DefaultAssembledRow(",")}, ",", {"--min-thickness", "251"});
    EXPECT_EQ(Selection(table, 0), (std::vector<std::string>{"", "", "", "", "0", ""}));
}

TEST(MinThicknessOption, FiltersAGivenListToo) {
    const TCsvTable table =
        RunTable({DefaultAssembledRow(",")}, ",",
                 {"--sections", "40x200,50x175,60x200", "--min-thickness", "45"});
    EXPECT_EQ(Selection(table, 0),
              (std::vector<std::string>{"50", "175", "91,4", "82,6", "2", ""}));
}

TEST(MinThicknessOption, ABadValueIsAUsageError) {
    const char *const values[] = {"",     "0",   "000",    "-40", "4.5", "4,5",
                                  "50mm", " 50", "100000", "1e2", "abc"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        const TScratchDir dir;
        const std::string output = (dir.Path() / "out.csv").string();
        const TProgramRun run =
            RunWith({DefaultAssembledRow(",")}, ",", {"--min-thickness", value, "-o", output});
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_EQ(run.Out, "");
        // Worded as the tool's other usage errors.
        EXPECT_EQ(run.Err, std::string("kalvera-batch: --min-thickness needs whole millimetres "
                                       "from 1 to 99999, not '") +
                               value + "'\n");
        EXPECT_TRUE(dir.Files().empty());
    }
}

TEST(MinThicknessOption, NeedsAValue) {
    const TProgramRun run = RunWith({DefaultAssembledRow(",")}, ",", {"--min-thickness"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Out, "");
}

TEST(SectionsOption, WithoutSelectTheTableHasNoSelectionColumns) {
    const TCsvTable table = RunTable({DefaultAssembledRow(",")}, ",", {});
    for (const std::string &column : kSelectionColumns)
        EXPECT_THROW(table.At(0, column), std::out_of_range) << column;
}

} // namespace
} // namespace kalvera::batch::testing
