// However the bytes of a table arrive, the result is the same: every read
// size from one byte up gives the output, exit status and message of the
// table read whole. The byte-order mark, the line break and the delimiter
// are decided on whole lines, so a mark or a CR LF cut between two reads
// changes nothing.
#include "batch/batch_run.h"
#include "batch/byte_source.h"
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

struct TInMemoryRun {
    TBatchEnd End;
    std::string Output;
};

// The run with the table handed over `readSize` bytes at a time; the output
// goes to a scratch file.
TInMemoryRun RunWithReads(std::string_view table, std::size_t readSize) {
    const TScratchDir dir;
    const TOpenFile output(dir.Path() / "output.csv");
    TMemorySource input(table, readSize);
    TInMemoryRun run;
    run.End = RunBatchToEnd(input, output.Descriptor(),
                            TBatchSettings{std::nullopt, ",", false, {}, {}, {}}, "roof.csv");
    run.Output = ReadFile(dir.Path() / "output.csv");
    return run;
}

std::vector<std::string> Columns() {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    columns.push_back("note");
    return columns;
}

std::string Rows(char delimiter, std::string_view lineBreak) {
    return RenderTable(Columns(),
                       {With(DefaultAssembledRow(","), {{"id", "1"}, {"note", "two\r\nlines"}}),
                        With(DefaultGivenRow(","), {{"id", "2"}, {"note", "Иванов 😀"}}),
                        With(DefaultGivenRow(","), {{"id", "3"}, {"LEqr", "abc"}})},
                       delimiter, lineBreak);
}

// Pieces appended one by one: g++ 12 at -O3 takes the operator+ of a literal
// and a string for overlapping copies (a false -Wrestrict).
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string joined;
    for (std::string_view piece : pieces)
        joined.append(piece);
    return joined;
}

struct TReadCase {
    const char *Name;
    std::string Table;
    int ExitStatus;
    std::string Expected; // in the output when the run succeeds, else in the message
};

std::vector<TReadCase> Cases() {
    const std::string crlf = Rows(';', "\r\n");
    return {
        {"crlf", crlf, 0, "status;field;error;message"},
        {"lf_tab", Rows('\t', "\n"), 0, "Иванов 😀"},
        {"lone_cr", Rows(',', "\r"), 0, "11,43"},
        {"utf8_mark", Joined({"\xEF\xBB\xBF", crlf}), 0, "\xEF\xBB\xBFid;"},
        {"utf16le_mark", Utf16WithMark(Rows('\t', "\r\n"), true), 0, "Иванов 😀"},
        {"utf16be_mark", Utf16WithMark(Rows(',', "\n"), false), 0, "Иванов 😀"},
        {"blank_lines_first", Joined({"\r\n\n\r\n", crlf}), 0, "\r\n1;"},
        {"nul_in_grade",
         Joined({"\n", Rows(';', "\n"), "4;",
                 std::string_view("1;2;3;4;5;6;7;8;9;a;b;c;;;2\0;0;x\n", 32)}),
         0, "line 7: CBSort must be 1, 2 or 3, not '2\\0'"},
        {"broken_quoting", Joined({crlf, "4;\"3000\r\n"}), 2,
         "roof.csv: line 6: a quotation mark is never closed"},
        {"missing_column_after_blank_line", "\r\nid;LEA\r\n1;3000\r\n", 2,
         "roof.csv: line 2: the header lacks the columns LEB"},
        {"empty", "", 2, "the table is empty"},
        {"only_blank_lines", "\r\n\r\n", 2, "the table is empty"},
        {"only_a_utf8_mark", "\xEF\xBB\xBF", 2, "the table is empty"},
        {"a_cut_mark", "\xEF\xBB", 2, "the header lacks"},
        {"utf16_odd_byte", Joined({Utf16WithMark("id", true), "x"}), 2, "the header lacks"},
    };
}

TEST(ReadSize, EverySizeGivesTheResultOfTheWholeTable) {
    for (const TReadCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const TInMemoryRun whole = RunWithReads(c.Table, c.Table.size() + 1);
        ASSERT_EQ(whole.End.ExitStatus, c.ExitStatus) << whole.End.Message;
        const std::string &where = c.ExitStatus == 0 ? whole.Output : whole.End.Message;
        EXPECT_NE(where.find(c.Expected), std::string::npos) << where;
        for (std::size_t readSize = 1; readSize <= c.Table.size(); ++readSize) {
            const TInMemoryRun run = RunWithReads(c.Table, readSize);
            ASSERT_EQ(run.End, whole.End) << "reads of " << readSize << " bytes";
            ASSERT_EQ(run.Output, whole.Output) << "reads of " << readSize << " bytes";
        }
    }
}

TEST(ReadSize, CrLfOfTheHeaderIsKeptWhenCutBetweenReads) {
    const std::string table = Rows(';', "\r\n");
    const std::size_t afterCr = table.find("\r\n") + 1;
    for (std::size_t readSize : {afterCr, std::size_t{1}, table.size()}) {
        SCOPED_TRACE(readSize);
        const TInMemoryRun run = RunWithReads(table, readSize);
        ASSERT_EQ(run.End.ExitStatus, 0) << run.End.Message;
        const TCsvTable out(run.Output, ';');
        ASSERT_EQ(out.RowCount(), 3u);
        EXPECT_EQ(out.At(2, "status"), "error");
        const std::string firstLine = run.Output.substr(0, run.Output.find('\n') + 1);
        EXPECT_TRUE(firstLine.ends_with("\r\n")) << firstLine;
    }
}

} // namespace
} // namespace kalvera::batch::testing
