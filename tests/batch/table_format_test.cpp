// The table as spreadsheets write it: quoting, blanks, delimiters, encodings,
// line breaks, and rows that do not fit the header.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

// Checks how the batch program reads a delimited table and writes its results: quoting, blanks,
// delimiter choice, encodings, line breaks and rows that do not fit the header. Columns builds a
// header with extra names before and after the 16 input fields. Tests send a table through
// RunBatchProgram and parse the output again with TCsvTable, using the delimiter they expect.
// Columns that are not input fields are carried to the front of the output, followed by status and
// the result columns. Troubles within a row show in its status and message while the run exits
// with 0; a header without the needed fields ends it with 2.
std::vector<std::string> Columns(std::vector<std::string> first,
                                 const std::vector<std::string> &last = {}) {
    first.insert(first.end(), InputColumns().begin(), InputColumns().end());
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

TEST(CarriedColumns, ComeFirstInTheirOrderWithTheirTextUnchanged) {
    // The input fields in reverse order, an id first, a note in the middle.
    std::vector<std::string> columns = {"id"};
    // The 16 input fields are split 8 and 8 around the note. The iterators of separate
    // InputColumns() calls form one range here, so each call has to return the same container.
    columns.insert(columns.end(), InputColumns().rbegin(), InputColumns().rbegin() + 8);
    columns.push_back("note");
    columns.insert(columns.end(), InputColumns().rbegin() + 8, InputColumns().rend());
    columns.push_back("designer");

    // The texts cover what quoting must preserve: a delimiter, quotes that have to be doubled,
    // both kinds of line break, blanks at either end, and an empty cell.
    const std::vector<std::string> notes = {
        "rafter, north side",
        "the \"long\" one",
        "first line\nsecond line",
        "windows\r\nline break",
        "   three blanks",
        "trailing blank ",
        "",
    };
    std::vector<TInputRow> rows;
    for (std::size_t i = 0; i < notes.size(); ++i)
        rows.push_back(With(
            DefaultGivenRow("."),
            {{"id", std::to_string(i + 1)}, {"note", notes[i]}, {"designer", "Иванов; И. И."}}));
    // Each delimiter occurs inside some cell, the comma in the first note and the semicolon in the
    // designer, so both rounds need quoting.
    for (char delimiter : {',', ';'}) {
        SCOPED_TRACE(std::string(1, delimiter));
        const TProgramRun run =
            RunBatchProgram({"--decimal", "."}, RenderTable(columns, rows, delimiter));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const TCsvTable table(run.Out, delimiter);

        const std::vector<std::string> firstColumns(table.Header().begin(),
                                                    table.Header().begin() + 4);
        EXPECT_EQ(firstColumns, (std::vector<std::string>{"id", "note", "designer", "status"}));
        // The terms add up to 39 columns, the first 3 being the carried ones. The input fields
        // themselves are not repeated, so a new output column changes this sum and the one in the
        // delimiter test.
        EXPECT_EQ(table.Header().size(), 3u + 4u + 10u + 20u + 2u); // the last: warnings, reason
        ASSERT_EQ(table.RowCount(), notes.size());
        for (std::size_t row = 0; row < notes.size(); ++row) {
            EXPECT_EQ(table.At(row, "id"), std::to_string(row + 1));
            EXPECT_EQ(table.At(row, "note"), notes[row]);
            EXPECT_EQ(table.At(row, "designer"), "Иванов; И. И.");
            EXPECT_EQ(table.At(row, "status"), "report");
            EXPECT_EQ(table.At(row, "Reserve"), "11.43");
        }
    }
}

TEST(FieldCells, AreTakenWithTheirBlanks) {
    // A leading blank passes both conversions; a trailing one fails the
    // integer conversion of the section size, as in the window.
    const std::string table = "id,LEA,LEB,LEUgol,LEStrB,LEStrH,LEStrStep,LEObrB,LEObrH,LEObrStep,"
                              "LEPokr,LESnow,LEYf,LEqr,LEqn,CBSort,CB1\n"
                              "bare, 3000,2000, 30,50, 150,,,,,,,,200,130,2,1\n"
                              "quoted,\" 3000\",2000,30,50,\" 150\",,,,,,,,200,130,2,1\n"
                              "trailing,3000,2000,30,50,150 ,,,,,,,,200,130,2,1\n";
    // The bare and the quoted row must behave alike, since quotes neither add nor remove blanks.
    // Only the third row, with its blank after 150, fails.
    const TProgramRun run = RunBatchProgram({"--decimal", "."}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ',');
    ASSERT_EQ(out.RowCount(), 3u);
    EXPECT_EQ(out.At(0, "status"), "report");
    EXPECT_EQ(out.At(0, "Mmax"), "175.0");
    EXPECT_EQ(out.At(1, "status"), "report");
    EXPECT_EQ(out.At(1, "I"), "1406.3");
    // A text that fails conversion gives "error", while a wrong cell count or a bad CBSort or CB1
    // gives "invalid-row".
    EXPECT_EQ(out.At(2, "status"), "error");
    EXPECT_EQ(out.At(2, "message"), "'150 ' is not a valid integer value");
}

TEST(InvalidRows, NameTheirLineAndTheBatchGoesOn) {
    const std::string header = "id;LEA;LEB;LEUgol;LEStrB;LEStrH;LEStrStep;LEObrB;LEObrH;"
                               "LEObrStep;LEPokr;LESnow;LEYf;LEqr;LEqn;CBSort;CB1;note\n";
    // Holds the 16 input cells; with an id before and a note after, a row has the 18 cells of the
    // header.
    const std::string good = "3000;2000;30;50;150;;;;;;;;200;130;2;1";
    const std::string table = header +                                          // line 1
                              "a;" + good + ";\"two\nlines\"\n" +               // lines 2-3
                              "b;3000;2000\n" +                                 // line 4
                              "\n" +                                            // line 5
                              "c;" + good + ";note;surplus\n" +                 // line 6
                              "d;" + good + ";\"x\ny\nz\"\n" +                  // lines 7-9
                              "e;3000;2000;30;50;150;;;;;;;;200;130;4;1;\n" +   // line 10
                              "f;3000;2000;30;50;150;;;;;;;;200;130;2;yes;\n" + // line 11
                              "g;" + good + ";last";                            // line 12, no break
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');

    // The second member is either the word "report" or the exact message of an invalid row. The
    // blank line has no entry, so seven rows are expected.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "report"},
        {"b", "line 4: 3 cells where the header has 18"},
        {"c", "line 6: 19 cells where the header has 18"},
        {"d", "report"},
        {"e", "line 10: CBSort must be 1, 2 or 3, not '4'"},
        {"f", "line 11: CB1 must be 0 or 1, not 'yes'"},
        {"g", "report"},
    };
    ASSERT_EQ(out.RowCount(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto &[id, verdict] = expected[row];
        SCOPED_TRACE(id);
        EXPECT_EQ(out.At(row, "id"), id);
        if (verdict == "report") {
            EXPECT_EQ(out.At(row, "status"), "report");
        } else {
            EXPECT_EQ(out.At(row, "status"), "invalid-row");
            EXPECT_EQ(out.At(row, "message"), verdict);
            // An invalid row still fills its place in the output, with the result columns left
            // empty.
            EXPECT_EQ(out.At(row, "line1"), "");
        }
    }
    EXPECT_EQ(out.At(0, "note"), "two\nlines");
    // Row b ends before its note, so the carried cell is empty. Row c keeps its note, and only the
    // 19th cell is dropped.
    EXPECT_EQ(out.At(1, "note"), "");
    EXPECT_EQ(out.At(2, "note"), "note");
}

// The comma is both delimiter and decimal sign in the first round, so 11,43 has to be quoted in
// the output to come back as one cell.
TEST(Delimiter, IsFoundFromTheHeaderAndKeptInTheOutput) {
    for (char delimiter : {',', ';', '\t'}) {
        SCOPED_TRACE(std::string(1, delimiter));
        const TProgramRun run = RunBatchProgram(
            {"--decimal", ","},
            RenderTable(Columns({"id"}), {With(DefaultGivenRow(","), {{"id", "x"}})}, delimiter));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const std::string firstLine = run.Out.substr(0, run.Out.find('\n'));
        // One carried column and 4 + 10 + 20 + 2 others make 37 columns, hence 36 delimiters. The
        // count works on raw text, so it relies on no column name containing a delimiter.
        EXPECT_EQ(std::count(firstLine.begin(), firstLine.end(), delimiter), 1 + 13 + 20 + 2);
        const TCsvTable out(run.Out, delimiter);
        ASSERT_EQ(out.RowCount(), 1u);
        EXPECT_EQ(out.At(0, "Reserve"), "11,43");
    }
}

TEST(Delimiter, NamedOnTheCommandLineOverridesTheGuess) {
    // Unquoted commas in a column name outnumber the semicolons of the header.
    const std::string name = "remarks, kept, as, they, are, a, b, c, d, e, f, g, h, i, j, k, l";
    const std::string table =
        RenderTable(Columns({name}), {With(DefaultGivenRow(","), {{name, "r"}})}, ';');
    // RenderTable must not quote the name, because the test depends on its commas standing bare in
    // the header.
    ASSERT_EQ(table.substr(0, 1), "r") << "the name must stand unquoted";

    const TProgramRun guessed = RunBatchProgram({"--decimal", ","}, table);
    // Split at the wrong character, the header has no column called LEA, and the whole run is
    // refused instead of single rows.
    EXPECT_EQ(guessed.ExitStatus, 2);
    EXPECT_NE(guessed.Err.find("LEA"), std::string::npos) << guessed.Err;

    // The option takes the character itself or its name.
    for (const char *named : {";", "semicolon"}) {
        const TProgramRun run = RunBatchProgram({"--decimal", ",", "--delimiter", named}, table);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const TCsvTable out(run.Out, ';');
        // With the right delimiter the commas are plain text, and the name comes back whole.
        EXPECT_EQ(out.Header().front(), name);
        EXPECT_EQ(out.At(0, "status"), "report");
    }
}

TEST(Encoding, ByteOrderMarkAndWindows1251CellsBecomeUtf8) {
    // LEA stands first, so a mark left in the header would hide it.
    const std::vector<std::string> columns = Columns({}, {"id"});
    // The encoding is decided cell by cell. The first id is valid UTF-8 and stays; the second,
    // bytes DE E3, is not and is read as Windows-1251, giving "Юг". The third mixes both: its C0
    // byte makes the cell invalid, so the UTF-8 bytes D0 AE D0 B3 are also read singly and turn
    // into "Р®Рі".
    std::string table =
        "\xEF\xBB\xBF" + RenderTable(columns,
                                     {With(DefaultGivenRow(","), {{"id", "Север"}}),
                                      With(DefaultGivenRow(","), {{"id", "\xDE\xE3"}}),
                                      With(DefaultGivenRow(","), {{"id", "\xC0 and Юг"}})},
                                     ';');
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The input's mark is written back once, at the very start, and is cut off before parsing.
    ASSERT_EQ(run.Out.substr(0, 3), "\xEF\xBB\xBF");
    const TCsvTable out(run.Out.substr(3), ';');
    // LEA led the input but is an input field, so the carried id comes first.
    EXPECT_EQ(out.Header().front(), "id");
    ASSERT_EQ(out.RowCount(), 3u);
    EXPECT_EQ(out.At(0, "id"), "Север");
    EXPECT_EQ(out.At(1, "id"), "Юг");
    // Not valid UTF-8 as a whole, so the whole cell is Windows-1251.
    EXPECT_EQ(out.At(2, "id"), "А and Р®Рі");
}

TEST(Encoding, Windows1251FieldTextReachesTheMessage) {
    // The bytes F2 F0 E8 are "три" in Windows-1251. The message must quote the decoded text, or
    // the output would mix two encodings.
    const TProgramRun run = RunBatchProgram(
        {"--decimal", ","},
        RenderTable(Columns({}), {With(DefaultGivenRow(","), {{"LEA", "\xF2\xF0\xE8"}})}, ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable out(run.Out, ';');
    EXPECT_EQ(out.At(0, "message"), "'три' is not a valid floating point value");
}

TEST(LineBreaks, WindowsLineBreaksAreReadAndWrittenBack) {
    const std::string table =
        RenderTable(Columns({"id"}),
                    {With(DefaultGivenRow(","), {{"id", "1"}}),
                     With(DefaultGivenRow(","), {{"id", "2"}, {"LEB", ""}}),
                     With(DefaultGivenRow(","), {{"id", "3"}, {"LEA", "a\r\nb"}})},
                    ';', "\r\n");
    const TProgramRun run = RunBatchProgram({"--decimal", ","}, table);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out.substr(run.Out.size() - 2), "\r\n");
    // Equal counts show that no line feed was written without its carriage return. The break
    // inside the third row's message is CR LF as well, so it keeps the balance.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'),
              std::count(run.Out.begin(), run.Out.end(), '\r'));
    const TCsvTable out(run.Out, ';');
    ASSERT_EQ(out.RowCount(), 3u);
    EXPECT_EQ(out.At(0, "status"), "report");
    // An empty required cell is "missing" and names its field, unlike text that cannot be
    // converted.
    EXPECT_EQ(out.At(1, "status"), "missing");
    EXPECT_EQ(out.At(1, "field"), "LEB");
    EXPECT_EQ(out.At(2, "message"), "'a\r\nb' is not a valid floating point value");
}

} // namespace
} // namespace kalvera::batch::testing
