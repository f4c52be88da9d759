// Input as real spreadsheets and shells hand it over: "Unicode text" exports
// in UTF-16, blank lines above the table, NUL bytes in cells, and standard
// descriptors that are closed when the program starts.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

// Feeds the batch program tables as other software delivers them and checks that the verdicts
// match those of a plain table. Columns and Table build one shared table of 18 columns, an id, the
// 16 input fields and a note, with an assembled-loads row and a given-loads row. The tests then
// re-encode it, put blank lines above it, add damaged rows or start the program with descriptors
// closed. Output is parsed back with TCsvTable, so cells are compared after unquoting. A bad row
// still gives exit status 0 and is reported in its own message cell.
std::vector<std::string> Columns() {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    columns.push_back("note");
    return columns;
}

// The emoji lies outside the 16-bit range, so the UTF-16 cases must carry it as a surrogate pair
// and join it again. The text ends with a line break, which lets callers append further rows.
std::string Table(char delimiter, std::string_view lineBreak = "\n") {
    return RenderTable(Columns(),
                       {With(DefaultAssembledRow(","), {{"id", "1"}, {"note", "Север 😀"}}),
                        With(DefaultGivenRow(","), {{"id", "2"}, {"note", "юг"}})},
                       delimiter, lineBreak);
}

// Bytes is a std::string because UTF-16 text is full of zero bytes, which would end a C string.
// Delimiter and LineBreak are what the output must use as well as what the input has.
struct TEncodedCase {
    const char *Name;
    std::string Bytes;
    char Delimiter;
    bool MarkBack; // the output starts with a UTF-8 byte-order mark
    std::string LineBreak;
};

TEST(SpreadsheetInput, UnicodeTextAndBlankLinesReadLikeTheTable) {
    const TEncodedCase cases[] = {
        {"UTF-16 LE tab-separated", Utf16WithMark(Table('\t', "\r\n"), true), '\t', true, "\r\n"},
        {"UTF-16 BE semicolons", Utf16WithMark(Table(';'), false), ';', true, "\n"},
        {"UTF-16 LE after blank lines", Utf16WithMark("\r\n\r\n" + Table('\t', "\r\n"), true), '\t',
         true, "\r\n"},
        {"blank lines before a semicolon header", "\n\n" + Table(';'), ';', false, "\n"},
        {"blank CR LF lines before a tab header", "\r\n\r\n\r\n" + Table('\t', "\r\n"), '\t', false,
         "\r\n"},
    };
    for (const TEncodedCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TProgramRun run = RunBatchProgram({"--decimal", ","}, c.Bytes);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const std::string mark = "\xEF\xBB\xBF";
        EXPECT_EQ(run.Out.starts_with(mark), c.MarkBack);
        // The mark must go before parsing, or it would become part of the first column name.
        const std::string body = c.MarkBack ? run.Out.substr(mark.size()) : run.Out;
        EXPECT_TRUE(body.starts_with("id" + std::string(1, c.Delimiter) + "note"));
        // The header's last column is "reason" and the first row's id is "1", so this finds the
        // exact break between them.
        EXPECT_NE(body.find("reason" + c.LineBreak + "1"), std::string::npos)
            << "the header's line break ends every row";
        const TCsvTable out(body, c.Delimiter);
        ASSERT_EQ(out.RowCount(), 2u);
        EXPECT_EQ(out.At(0, "note"), "Север 😀");
        EXPECT_EQ(out.At(0, "Mmax"), "241,7");
        EXPECT_EQ(out.At(1, "note"), "юг");
        EXPECT_EQ(out.At(1, "Reserve"), "11,43");
    }
}

TEST(SpreadsheetInput, BlankLinesCountInTheLinesThatMessagesName) {
    const std::string table = "\n\r\n" + Table(';') + "3;3000\n";
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');
    ASSERT_EQ(out.RowCount(), 3u);
    EXPECT_EQ(out.At(2, "message"), "line 6: 2 cells where the header has 18");
}

TEST(SpreadsheetInput, ANulInACellShowsAsBackslashZeroInMessages) {
    // Built by count, since a literal with a NUL inside would be cut there on conversion to
    // std::string.
    const std::string nul(1, '\0');
    const std::vector<TInputRow> rows = {
        With(DefaultGivenRow(","), {{"id", "1"}, {"CBSort", "2" + nul}}),
        With(DefaultGivenRow(","), {{"id", "2"}, {"LEqr", "2" + nul + "00"}}),
    };
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, RenderTable(Columns(), rows, ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');
    ASSERT_EQ(out.RowCount(), 2u);
    EXPECT_EQ(out.At(0, "message"), "line 2: CBSort must be 1, 2 or 3, not '2\\0'");
    // This is the mark \0 followed by the cell's own digits 00, not an octal escape.
    EXPECT_EQ(out.At(1, "message"), "'2\\000' is not a valid floating point value");
}

// On POSIX a newly opened file gets the lowest free descriptor, so with 0, 1 or 2 closed the
// program's own files could land on a standard number and be read or overwritten by mistake.
TEST(SpreadsheetInput, ClosedStandardDescriptorsAreNeverTheProgramsOwnFiles) {
    struct TCase {
        const char *Name;
        std::vector<int> Closed;
        bool InputFromFile;
        bool OutputToFile;
        bool BrokenTable;
        int ExitStatus;
    };
    // A case that expects status 0 must also set OutputToFile, because the check below reads the
    // output file.
    const TCase cases[] = {
        {"stdin closed, table from a file", {0}, true, true, false, 0},
        {"stdin closed, table from stdin", {0}, false, true, false, 2},
        {"stdout closed, output to -o", {1}, true, true, false, 0},
        {"stdout closed, output to stdout", {1}, true, false, false, 3},
        {"stderr closed, broken table", {2}, true, true, true, 2},
        {"all closed, table from a file to -o", {0, 1, 2}, true, true, false, 0},
    };
    const std::string good = Table(';');
    // The quote opened before 3000 is never closed, which makes the whole table unreadable rather
    // than one row invalid.
    const std::string broken = good + "3;\"3000\n";
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const std::string table = c.BrokenTable ? broken : good;
        const fs::path input = dir.Write("roof.csv", table);
        const fs::path output = dir.Path() / "verdicts.csv";
        std::vector<std::string> arguments = {"--decimal", ","};
        if (c.InputFromFile)
            arguments.push_back(input.string());
        if (c.OutputToFile)
            arguments.insert(arguments.end(), {"-o", output.string()});
        const TProgramRun run = RunBatchProgramWithClosed(arguments, c.Closed, table);
        EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
        EXPECT_EQ(ReadFile(input), table) << "the input is never written";
        if (c.ExitStatus == 0) {
            // An ordinary run over stdin and stdout supplies the expected bytes.
            EXPECT_EQ(ReadFile(output), RunBatchProgram({"--decimal", ","}, good).Out);
            EXPECT_EQ(dir.Files(), (std::vector<std::string>{"roof.csv", "verdicts.csv"}));
        } else {
            // A failed run leaves no output file behind, even when -o named one.
            EXPECT_EQ(dir.Files(), std::vector<std::string>{"roof.csv"});
        }
        // With descriptor 2 closed there is no message to read, so the broken-table case is judged
        // by its status and files alone.
        if (c.ExitStatus != 0 && std::find(c.Closed.begin(), c.Closed.end(), 2) == c.Closed.end()) {
            EXPECT_NE(run.Err.find(" is closed"), std::string::npos) << run.Err;
        }
    }
}

} // namespace
} // namespace kalvera::batch::testing
