// The program as a whole: exit status, the -o file that appears whole or not
// at all, usage errors, --help, --version, and the decimal symbol of the
// user's settings.
#include "batch/csv_reader.h"
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"
#include "kalvera/version.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

std::string GoodTable() {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    return RenderTable(
        columns,
        {With(DefaultAssembledRow(","), {{"id", "1"}}), With(DefaultGivenRow(","), {{"id", "2"}})},
        ';');
}

TEST(HeaderErrors, MissingColumnsAreNamedBeforeAnyRow) {
    struct TCase {
        const char *Name;
        std::vector<std::string> Dropped;
        const char *Expected;
    };
    const TCase cases[] = {
        {"one", {"LEqn"}, "the header lacks the column LEqn"},
        {"two", {"LEB", "CB1"}, "the header lacks the columns LEB, CB1"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> columns = {"id"};
        for (const std::string &column : InputColumns())
            if (std::find(c.Dropped.begin(), c.Dropped.end(), column) == c.Dropped.end())
                columns.push_back(column);
        const TProgramRun run = RunBatchProgram(
            {"--decimal", ","}, RenderTable(columns, {DefaultAssembledRow(",")}, ';'));
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(c.Expected), std::string::npos) << run.Err;
    }
}

TEST(HeaderErrors, AColumnStandingTwiceIsRefused) {
    std::vector<std::string> columns = InputColumns();
    columns.push_back("LEYf");
    const TProgramRun run =
        RunBatchProgram({"--decimal", ","}, RenderTable(columns, {DefaultAssembledRow(",")}, ';'));
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Err.find("LEYf stands twice"), std::string::npos) << run.Err;
}

TEST(UnreadableInput, EndsWithStatus2AndNamesTheLine) {
    struct TCase {
        const char *Name;
        std::string Table;
        const char *Expected;
    };
    const std::string good = GoodTable();
    const TCase cases[] = {
        {"unterminated quotation mark", good + "3;\"3000;2000\n4;5\n", "line 4"},
        {"quotation mark inside a bare cell", good + "3;30\"00;2000\n", "line 4"},
        {"empty input", "", "empty"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "empty"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const fs::path input = dir.Write("roof.csv", c.Table);
        const TProgramRun run =
            RunBatchProgram({input.string(), "-o", (dir.Path() / "out.csv").string()});
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_NE(run.Err.find(c.Expected), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("roof.csv"), std::string::npos) << run.Err;
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"roof.csv"}) << "no output file left";
    }
}

// A cell over the bound is refused with its row's line as soon as it passes
// the bound, however much input follows, and leaves no output file; a cell
// of the bound is read.
TEST(UnreadableInput, ACellLongerThan64MiBIsRefusedWithItsLine) {
    const std::size_t longest = TCsvReader::kLongestCell;
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    columns.push_back("note");
    // The long note is put in by hand: building 64 MiB cell by cell is slow
    // in the sanitizers' builds.
    const std::string placeholder = "NOTE";
    const std::string form =
        RenderTable(columns,
                    {With(DefaultAssembledRow(","), {{"id", "1"}, {"note", "short"}}),
                     With(DefaultAssembledRow(","), {{"id", "2"}, {"note", placeholder}})},
                    ';');
    const auto tableWithNote = [&](const std::string &note) {
        std::string table = form;
        return table.replace(table.rfind(placeholder), placeholder.size(), note);
    };
    struct TCase {
        const char *Name;
        std::string Table; // "" for /dev/zero
        int ExitStatus;
        const char *Expected; // in the message
    };
    const TCase cases[] = {
        {"one byte too many", tableWithNote(std::string(longest + 1, 'x')), 2, "строка 3: "},
        {"quoted over lines", tableWithNote("\"a\n" + std::string(longest, 'x') + "\""), 2,
         "строка 3: "},
        {"the bound itself", tableWithNote(std::string(longest, 'x')), 0, ""},
#ifndef _WIN32
        {"an endless stream of NUL bytes", "", 2, "строка 1: "},
#endif
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const std::string input =
            c.Table.empty() ? std::string("/dev/zero") : dir.Write("roof.csv", c.Table).string();
        const fs::path output = dir.Path() / "out.csv";
        const TProgramRun run = RunBatchProgram({input, "--decimal", ",", "-o", output.string()});
        EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
        if (c.ExitStatus == 0) {
            EXPECT_NE(ReadFile(output).find("\n2;" + std::string(longest, 'x') + ";"),
                      std::string::npos)
                << "the note is carried whole";
            continue;
        }
        EXPECT_NE(run.Err.find(std::string(c.Expected) +
                               "ячейка длиннее 64 МиБ (67108864 байт); таблица с такой ячейкой "
                               "не читается"),
                  std::string::npos)
            << run.Err.substr(0, 300);
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST(UnreadableInput, AFileThatCannotBeOpened) {
    const TScratchDir dir;
    const TProgramRun run = RunBatchProgram(
        {(dir.Path() / "absent.csv").string(), "-o", (dir.Path() / "out.csv").string()});
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Err.find("absent.csv"), std::string::npos) << run.Err;
    EXPECT_TRUE(dir.Files().empty());
}

TEST(OutputFile, HoldsWhatStandardOutputWouldAndNothingElseIsLeft) {
    const TScratchDir dir;
    const fs::path input = dir.Write("roof.csv", GoodTable());
    const fs::path output = dir.Path() / "verdicts.csv";
    const TProgramRun toFile = RunBatchProgram({input.string(), "-o", output.string()});
    ASSERT_EQ(toFile.ExitStatus, 0) << toFile.Err;
    EXPECT_EQ(toFile.Out, "");

    const TProgramRun toStandardOutput = RunBatchProgram({"-"}, GoodTable());
    ASSERT_EQ(toStandardOutput.ExitStatus, 0);
    EXPECT_EQ(ReadFile(output), toStandardOutput.Out);
    EXPECT_EQ(TCsvTable(ReadFile(output), ';').RowCount(), 2u);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"roof.csv", "verdicts.csv"}));
    EXPECT_EQ(fs::status(output).permissions(), NewFilePermissions())
        << "the table is readable like any file the user makes";
}

TEST(OutputFile, APlaceThatTakesNoFileEndsWithStatus3) {
    const TScratchDir dir;
    const fs::path output = dir.Path() / "no such folder" / "verdicts.csv";
    const TProgramRun run = RunBatchProgram({"-o", output.string()}, GoodTable());
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("no such folder"), std::string::npos) << run.Err;
    EXPECT_TRUE(dir.Files().empty());
}

TEST(OutputFile, AnExistingFileIsReplacedWholeAndAFolderIsRefused) {
    const TProgramRun expected = RunBatchProgram({"-"}, GoodTable());
    ASSERT_EQ(expected.ExitStatus, 0);

    const TScratchDir dir;
    const fs::path input = dir.Write("roof.csv", GoodTable());
    // Longer than the new table: a file overwritten in place would keep a tail.
    const fs::path existing = dir.Write("verdicts.csv", std::string(64 * 1024, 'x'));
    const TProgramRun replaced = RunBatchProgram({input.string(), "-o", existing.string()});
    EXPECT_EQ(replaced.ExitStatus, 0) << replaced.Err;
    EXPECT_EQ(ReadFile(existing), expected.Out);

    fs::create_directory(dir.Path() / "folder");
    const TProgramRun refused =
        RunBatchProgram({input.string(), "-o", (dir.Path() / "folder").string()});
    EXPECT_EQ(refused.ExitStatus, 3);
    EXPECT_NE(refused.Err.find("folder"), std::string::npos) << refused.Err;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"folder", "roof.csv", "verdicts.csv"}));
}

// -o naming the input table by any road is refused as a place that takes no
// table: the input stays as it was and no temporary file is left.
TEST(OutputFile, TheInputTableIsNeverReplaced) {
    struct TCase {
        const char *Name;
        std::function<fs::path(const fs::path &input)> Output; // makes what it needs
    };
    const std::vector<TCase> cases = {
        {"the same path", [](const fs::path &input) { return input; }},
        {"another spelling",
         [](const fs::path &input) {
             fs::create_directory(input.parent_path() / "sub");
             return input.parent_path() / "sub" / ".." / input.filename();
         }},
#ifndef _WIN32
        {"a symbolic link",
         [](const fs::path &input) {
             fs::create_symlink(input.filename(), input.parent_path() / "latest.csv");
             return input.parent_path() / "latest.csv";
         }},
        {"a link to a link",
         [](const fs::path &input) {
             fs::create_symlink(input, input.parent_path() / "first.csv");
             fs::create_symlink("first.csv", input.parent_path() / "second.csv");
             return input.parent_path() / "second.csv";
         }},
        {"a hard link",
         [](const fs::path &input) {
             fs::create_hard_link(input, input.parent_path() / "copy.csv");
             return input.parent_path() / "copy.csv";
         }},
#endif
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const fs::path input = dir.Write("roof.csv", GoodTable());
        const fs::path output = c.Output(input);
        const std::vector<std::string> before = dir.Files();
        const TProgramRun run = RunBatchProgram({input.string(), "-o", output.string()});
        EXPECT_EQ(run.ExitStatus, 3);
        EXPECT_NE(run.Err.find(" — это входная таблица; -o не записывает результаты поверх неё"),
                  std::string::npos)
            << run.Err;
        EXPECT_EQ(ReadFile(input), GoodTable());
        EXPECT_EQ(dir.Files(), before) << "no temporary file left";
    }
}

TEST(OutputFile, AnInterruptedRunLeavesNoFile) {
    const TScratchDir dir;
    TRunningProgram run({"-o", (dir.Path() / "verdicts.csv").string()});

    // Half a table, and the input stays open: the run is in the middle.
    run.WriteInput(GoodTable());
    for (int wait = 0; wait < 500 && dir.Files().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(dir.Files().size(), 1u);
    EXPECT_NE(dir.Files().front().find("verdicts.csv.partial"), std::string::npos);

    if (!run.Interrupt())
        GTEST_SKIP() << "no console to send Ctrl+Break through; under wine "
                        "scripts/check-windows-interrupt.sh interrupts the program instead";
    EXPECT_TRUE(run.EndedByInterruption());
    EXPECT_TRUE(dir.Files().empty());
}

TEST(Usage, ErrorsEndWithStatus1) {
    const std::vector<std::vector<std::string>> cases = {
        {"--decimal", ";"},     {"--decimal", ",,"},    {"--delimiter", "|"},
        {"--no-such-option"},   {"one.csv", "two.csv"}, {"-o"},
        {"--overwrite-sheets"}, // without --sheets it has nothing to overwrite
    };
    for (const auto &arguments : cases) {
        SCOPED_TRACE(arguments.front());
        const TProgramRun run = RunBatchProgram(arguments, GoodTable());
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("kalvera-batch: "), std::string::npos) << run.Err;
    }
}

// The title-block options belong to the sheets; a build without them refuses
// the options whatever their texts (HelpSpeaksOfThisBuildOnly).
TEST(Usage, ATitleBlockTextOverItsBoundIsRefused) {
#ifndef KALVERA_TESTS_WITH_SHEETS
    GTEST_SKIP() << "this build writes no sheets";
#endif
    std::string atBound;
    for (int i = 0; i < 500; ++i)
        atBound += "ж"; // the bound counts characters, not bytes
    for (const char *option : {"--object", "--element", "--designer", "--checker"}) {
        SCOPED_TRACE(option);
        const TProgramRun refused =
            RunBatchProgram({"--decimal", ",", option, std::string(501, 'x')}, GoodTable());
        EXPECT_EQ(refused.ExitStatus, 1);
        EXPECT_EQ(refused.Out, "");
        EXPECT_EQ(refused.Err,
                  std::string("kalvera-batch: ") + option + ": текст длиннее 500 знаков\n");
        const TProgramRun kept = RunBatchProgram({"--decimal", ",", option, atBound}, GoodTable());
        EXPECT_EQ(kept.ExitStatus, 0) << kept.Err;
    }
}

TEST(Usage, ALeadingSlashNamesAFileNotAnOption) {
    for (const char *name : {"/o", "/help", "/delimiter"}) {
        SCOPED_TRACE(name);
        const TProgramRun run = RunBatchProgram({name}, GoodTable());
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(std::string("cannot open ") + name), std::string::npos) << run.Err;
    }
}

TEST(Usage, HelpExplainsTheColumnsWithAnExample) {
    const TProgramRun run = RunBatchProgram({"--help"});
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, "");
    for (const char *piece :
         {"LEStrStep", "CBSort", "CB1", "invalid-row", "line1", "Example", "kalvera-batch roof.csv",
          "--decimal", "--delimiter", "NAME.partial-XXXXXX", "4 not enough memory", "UTF-16",
          "--min-thickness", "SelSlender", "--raw", "'=HYPERLINK", "--bom", "auto (the default)"})
        EXPECT_NE(run.Out.find(piece), std::string::npos) << piece;
}

// The help speaks of this build only: the signals of POSIX or the console
// events of Windows, and the sheets only where the PDF library is built.
TEST(Usage, HelpSpeaksOfThisBuildOnly) {
    struct TPiece {
        const char *Text;
        bool Present;
    };
#ifdef _WIN32
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
#ifdef KALVERA_TESTS_WITH_SHEETS
    constexpr bool kSheets = true;
#else
    constexpr bool kSheets = false;
#endif
    const TPiece pieces[] = {
        {"SIGKILL", !kWindows},
        {"VTALRM", !kWindows},
        {"SEGV", !kWindows},
        {"symbolic link", !kWindows},
        {"Ctrl+Break", kWindows},
        {"--sheets", kSheets},
        {"--overwrite-sheets", kSheets},
        {"\"sheet\"", kSheets},
        {"--object", kSheets},
        {"fonts-liberation", kSheets},
        {"or a sheet could not", kSheets},
        {"3 the output could not be written", !kSheets},
    };
    const TProgramRun run = RunBatchProgram({"--help"});
    ASSERT_EQ(run.ExitStatus, 0);
    for (const TPiece &piece : pieces)
        EXPECT_EQ(run.Out.find(piece.Text) != std::string::npos, piece.Present) << piece.Text;
    if (!kSheets) {
        const TProgramRun sheets = RunBatchProgram({"--sheets", "out"}, GoodTable());
        EXPECT_EQ(sheets.ExitStatus, 1);
        EXPECT_NE(sheets.Err.find("эта сборка не пишет расчётные листы PDF: --sheets здесь не "
                                  "действует"),
                  std::string::npos)
            << sheets.Err;
    }
}

// Help or version text that cannot be written is an error on standard error
// with the status of an unwritable output, not a silent success.
TEST(Usage, HelpAndVersionTellAnUnwritableOutput) {
    for (const char *request : {"--help", "--version"}) {
        SCOPED_TRACE(request);
        const TProgramRun closed = RunBatchProgramWithClosed({request}, {1});
        EXPECT_EQ(closed.ExitStatus, 3);
        EXPECT_EQ(closed.Err, std::string("kalvera-batch: стандартный вывод закрыт: текст ") +
                                  request + " не выведен\n");
#ifndef _WIN32
        const TProgramRun full = RunBatchProgramToFile({request}, "/dev/full");
        EXPECT_EQ(full.ExitStatus, 3);
        EXPECT_EQ(full.Err, std::string("kalvera-batch: не удалось вывести текст ") + request +
                                ": " + std::strerror(ENOSPC) + "\n");
#endif
    }
}

TEST(Usage, VersionNamesTheProgramAndItsVersionAndReadsNoTable) {
    // The table on standard input is never read: --version ends at once.
    const TProgramRun run = RunBatchProgram({"--version"}, "not;a;table\n");
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "kalvera-batch " KALVERA_VERSION "\n");
}

TEST(DecimalSymbol, ComesFromTheRegionalSettingsWhenNotGiven) {
    const TScratchDir locales;
    const std::string make = "localedef -i ru_RU -f UTF-8 " +
                             (locales.Path() / "ru_RU.UTF-8").string() + " >/dev/null 2>&1";
    const bool haveRussian = std::system(make.c_str()) == 0;

    struct TCase {
        const char *Name;
        std::vector<std::string> Environment;
        std::string Symbol;
    };
    std::vector<TCase> cases = {{"C locale", {"LC_ALL=C"}, "."}};
    if (haveRussian)
        cases.push_back(
            {"Russian locale", {"LOCPATH=" + locales.Path().string(), "LC_ALL=ru_RU.UTF-8"}, ","});
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> columns = {"id"};
        columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
        const TProgramRun run = RunBatchProgram(
            {}, RenderTable(columns, {DefaultAssembledRow(c.Symbol)}, '\t'), c.Environment);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const TCsvTable out(run.Out, '\t');
        EXPECT_EQ(out.At(0, "status"), "report");
        EXPECT_EQ(out.At(0, "Mmax"), "241" + c.Symbol + "7");
    }
    if (!haveRussian)
        GTEST_SKIP() << "localedef cannot make ru_RU.UTF-8 here; only the C locale was checked";
}

} // namespace
} // namespace kalvera::batch::testing
