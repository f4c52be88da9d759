// kalvera-batch --sheets DIR as an attacker would set DIR up: nothing is
// written outside DIR or through a name that leads elsewhere, nothing of the
// user's is replaced unasked, a failed run takes its sheets back, and no
// half sheet is left by a signal or an exhausted memory.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534; // "nobody" on Debian

std::string IdTable(const std::vector<std::string> &ids) {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    std::vector<TInputRow> rows;
    for (const std::string &id : ids)
        rows.push_back(With(DefaultGivenRow(","), {{"id", id}}));
    return RenderTable(columns, rows, ';');
}

std::vector<std::string> Entries(const fs::path &folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto &entry : fs::directory_iterator(folder, missing))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPdf(const fs::path &file) {
    return ReadFile(file).starts_with("%PDF-");
}

// A root-only file beside DIR that no run may touch.
fs::path Victim(const TScratchDir &scratch) {
    const fs::path victim = scratch.Write("victim.txt", "victim");
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
    return victim;
}

struct TTrapCase {
    const char *Name;
    std::function<void(const fs::path &sheets)> Make; // sets up sheets/"north.pdf"
    const char *Refusal;                              // in the message
    bool ReplacedWithOverwrite;                       // a plain file of the user's
    bool NeedsRoot;
};

// The row "south" gets its sheet first; the row "north" meets the trap. The
// run fails, takes "south.pdf" back, and the trap and everything outside DIR
// are as they were, with and without --overwrite-sheets.
TEST(SheetFolderSafety, NothingIsWrittenThroughOrInPlaceOfAnotherKindOfFile) {
    const std::vector<TTrapCase> cases = {
        {"link to a file outside",
         [](const fs::path &d) { fs::create_symlink("../victim.txt", d / "north.pdf"); },
         "north.pdf is a symbolic link", false, false},
        {"link to a new file outside",
         [](const fs::path &d) { fs::create_symlink("../new.txt", d / "north.pdf"); },
         "north.pdf is a symbolic link", false, false},
        {"link to a folder outside",
         [](const fs::path &d) { fs::create_symlink("..", d / "north.pdf"); },
         "north.pdf is a symbolic link", false, false},
        {"folder", [](const fs::path &d) { fs::create_directory(d / "north.pdf"); },
         "north.pdf is a folder", false, false},
        {"FIFO", [](const fs::path &d) { ASSERT_EQ(mkfifo((d / "north.pdf").c_str(), 0666), 0); },
         "north.pdf is a FIFO", false, false},
        {"character device",
         [](const fs::path &d) {
             ASSERT_EQ(mknod((d / "north.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         "north.pdf is a device", false, true},
        {"the user's own file", [](const fs::path &d) { std::ofstream(d / "north.pdf") << "plan"; },
         "north.pdf already exists and was not written by this run", true, false},
    };
    for (const TTrapCase &c : cases) {
        for (const bool overwrite : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (overwrite ? ", --overwrite-sheets" : ""));
            if (c.NeedsRoot && geteuid() != 0)
                continue;
            const TScratchDir scratch;
            const fs::path victim = Victim(scratch);
            const fs::path sheets = scratch.Path() / "sheets";
            fs::create_directory(sheets);
            c.Make(sheets);
            const std::vector<std::string> outside = scratch.Files();
            const auto trapType = fs::symlink_status(sheets / "north.pdf").type();

            std::vector<std::string> arguments = {"--decimal", ",", "--sheets", sheets.string()};
            if (overwrite)
                arguments.push_back("--overwrite-sheets");
            const TProgramRun run = RunBatchProgram(arguments, IdTable({"south", "north"}));

            EXPECT_EQ(ReadFile(victim), "victim");
            EXPECT_EQ(scratch.Files(), outside);
            EXPECT_EQ(fs::symlink_status(sheets / "north.pdf").type(), trapType);
            if (overwrite && c.ReplacedWithOverwrite) {
                EXPECT_EQ(run.ExitStatus, 0) << run.Err;
                EXPECT_TRUE(IsPdf(sheets / "north.pdf"));
                EXPECT_EQ(Entries(sheets), (std::vector<std::string>{"north.pdf", "south.pdf"}));
                continue;
            }
            EXPECT_EQ(run.ExitStatus, 3);
            EXPECT_NE(run.Err.find(c.Refusal), std::string::npos) << run.Err;
            EXPECT_NE(run.Err.find("line 3: "), std::string::npos) << run.Err;
            EXPECT_EQ(Entries(sheets), std::vector<std::string>{"north.pdf"})
                << "the sheet of the failed run is taken back";
        }
    }
}

// Runs `make` as another user, as root can: the folder and its links are
// theirs, made where they may write.
void AsOtherUser(const std::function<void()> &make) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            _exit(2);
        make();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

struct TForeignCase {
    const char *Name;
    mode_t Mode;         // of the other user's folder
    const char *Link;    // north.pdf -> Link, none when nullptr, the victim when ""
    const char *Warning; // in the message
    int ExitStatus;
};

// A root run in a folder another user prepared: their links are refused, the
// root-only file they point at is untouched, and the run says whose folder
// it is.
TEST(SheetFolderSafety, AnotherUsersFolderIsUsedSafelyWithAWarning) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can play another user";
    const TForeignCase cases[] = {
        {"a link to root's file", 0755, "../victim.txt", "belongs to another user", 3},
        {"an absolute link to root's file", 0755, "", "belongs to another user", 3},
        {"no trap", 0755, nullptr, "belongs to another user", 0},
        {"writable by all, no sticky bit", 0777, nullptr, "writable by all users", 0},
    };
    for (const TForeignCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir scratch;
        const fs::path victim = Victim(scratch);
        ASSERT_EQ(chown(scratch.Path().c_str(), kOtherUser, kOtherUser), 0);
        const fs::path sheets = scratch.Path() / "sheets";
        AsOtherUser([&] {
            if (mkdir(sheets.c_str(), 0755) != 0 || chmod(sheets.c_str(), c.Mode) != 0)
                _exit(3);
            const std::string link = c.Link != nullptr && *c.Link == '\0' ? victim.string()
                                     : c.Link != nullptr                  ? c.Link
                                                                          : "";
            if (!link.empty() && symlink(link.c_str(), (sheets / "north.pdf").c_str()) != 0)
                _exit(4);
        });
        const TProgramRun run = RunBatchProgram({"--decimal", ",", "--sheets", sheets.string()},
                                                IdTable({"south", "north"}));
        EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
        EXPECT_NE(run.Err.find(c.Warning), std::string::npos) << run.Err;
        EXPECT_EQ(ReadFile(victim), "victim");
        struct stat status {};
        ASSERT_EQ(stat(victim.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        if (c.ExitStatus == 0)
            EXPECT_EQ(Entries(sheets), (std::vector<std::string>{"north.pdf", "south.pdf"}));
        else
            EXPECT_EQ(Entries(sheets), std::vector<std::string>{"north.pdf"});
    }
}

struct TTableCase {
    const char *Name;
    const char *Refusal;
    bool Overwrite;
};

// The input table and the -o file are never a sheet's, even when sheets may
// replace the user's files; the run stops before the sheet is written.
TEST(SheetFolderSafety, TheInputAndTheOutputTableAreNeverReplaced) {
    const TTableCase cases[] = {
        {"input named like a sheet", "north.pdf is the input table", true},
        {"-o named like a sheet", "north.pdf is where -o writes the table", false},
        {"-o named like a sheet, --overwrite-sheets", "north.pdf is where -o writes the table",
         true},
        {"standard output into a sheet's name", "north.pdf is the output table", true},
    };
    for (const TTableCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir scratch;
        const fs::path sheets = scratch.Path() / "sheets";
        fs::create_directory(sheets);
        const std::string table = IdTable({"south", "north"});
        std::vector<std::string> arguments = {"--decimal", ",", "--sheets", sheets.string()};
        if (c.Overwrite)
            arguments.push_back("--overwrite-sheets");
        const std::string name = c.Name;
        TProgramRun run;
        if (name.starts_with("input")) {
            const fs::path input = scratch.Write("sheets/north.pdf", table);
            arguments.push_back(input.string());
            run = RunBatchProgram(arguments);
            EXPECT_EQ(ReadFile(input), table);
        } else if (name.starts_with("-o")) {
            arguments.insert(arguments.end(), {"-o", (sheets / "north.pdf").string()});
            run = RunBatchProgram(arguments, table);
            EXPECT_TRUE(Entries(sheets).empty()) << "no table, no sheet, no temporary file";
        } else {
            // The shell's "> sheets/north.pdf": the table's own file.
            const fs::path err = scratch.Path() / "err";
            const std::string script = "exec \"$0\" \"$@\" > '" + (sheets / "north.pdf").string() +
                                       "' 2> '" + err.string() + "' < '" +
                                       scratch.Write("in.csv", table).string() + "'";
            std::vector<std::string> shell = {"sh", "-c", script, KALVERA_BATCH_PROGRAM};
            shell.insert(shell.end(), arguments.begin(), arguments.end());
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::vector<char *> argv;
                for (std::string &a : shell)
                    argv.push_back(a.data());
                argv.push_back(nullptr);
                execv("/bin/sh", argv.data());
                _exit(127);
            }
            int status = 0;
            waitpid(child, &status, 0);
            run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.Err = ReadFile(err);
            EXPECT_TRUE(ReadFile(sheets / "north.pdf").starts_with("id;")) << "the table stays";
            EXPECT_EQ(Entries(sheets), std::vector<std::string>{"north.pdf"});
        }
        EXPECT_EQ(run.ExitStatus, 3);
        EXPECT_NE(run.Err.find(c.Refusal), std::string::npos) << run.Err;
    }
}

struct TFailedRunCase {
    const char *Name;
    bool FolderThere; // the user's folder, with a file of theirs; else the run makes it
    const char *Tail; // after the rows "south" and "north"
    int ExitStatus;
};

// Sheets of a run that fails belong to no table: they go, and so does the
// folder the run made; the user's own files stay.
TEST(SheetFolderSafety, AFailedRunTakesItsSheetsBack) {
    const TFailedRunCase cases[] = {
        {"broken quoting, new folder", false, "\"bad\"x;1\n", 2},
        {"broken quoting, the user's folder", true, "\"bad\"x;1\n", 2},
        {"taken name, the user's folder", true, "", 3},
    };
    for (const TFailedRunCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir scratch;
        const fs::path sheets = scratch.Path() / "sheets";
        std::vector<std::string> ids = {"south", "north"};
        if (c.FolderThere) {
            fs::create_directory(sheets);
            std::ofstream(sheets / "keep.pdf") << "mine";
            if (c.ExitStatus == 3)
                ids.push_back("keep");
        }
        const TProgramRun run =
            RunBatchProgram({"--decimal", ",", "--sheets", sheets.string()}, IdTable(ids) + c.Tail);
        EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
        if (c.FolderThere) {
            EXPECT_EQ(Entries(sheets), std::vector<std::string>{"keep.pdf"});
            EXPECT_EQ(ReadFile(sheets / "keep.pdf"), "mine");
        } else {
            EXPECT_EQ(scratch.Files(), std::vector<std::string>{});
        }
    }
}

TEST(SheetFolderSafety, TheTableNamesEachRowsSheet) {
    const TScratchDir scratch;
    const fs::path sheets = scratch.Path() / "sheets";
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    const TProgramRun run =
        RunBatchProgram({"--decimal", ",", "--select", "--sheets", sheets.string()},
                        RenderTable(columns,
                                    {With(DefaultGivenRow(","), {{"id", "north"}}),
                                     With(DefaultGivenRow(","), {{"id", "gap"}, {"LEA", ""}}),
                                     With(DefaultGivenRow(","), {{"id", "north"}}),
                                     {{"id", "short"}},
                                     With(DefaultAssembledRow(","), {{"id", "bill\u202Efdp.exe"}})},
                                    ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable table(run.Out, ';');
    EXPECT_EQ(table.Header().back(), "sheet");
    const std::vector<std::string> expected = {"north.pdf", "", "north-2.pdf", "",
                                               "bill_fdp.exe.pdf"};
    ASSERT_EQ(table.RowCount(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(table.At(row, "sheet"), expected[row]) << "row " << row;
    EXPECT_EQ(Entries(sheets),
              (std::vector<std::string>{"bill_fdp.exe.pdf", "north-2.pdf", "north.pdf"}));
}

struct TFolderCase {
    const char *Name;
    std::function<fs::path(const TScratchDir &)> Make; // returns DIR
    const char *Message;
};

TEST(SheetFolderSafety, AFolderThatCannotServeIsNamedForWhatItIs) {
    const TFolderCase cases[] = {
        {"not UTF-8", [](const TScratchDir &s) { return s.Path() / "\xFF\xFEsheets"; },
         "the name of the sheets folder is not valid UTF-8"},
        {"dangling link",
         [](const TScratchDir &s) {
             fs::create_symlink(s.Path() / "gone", s.Path() / "sheets");
             return s.Path() / "sheets";
         },
         "is a symbolic link to nothing"},
        {"a file", [](const TScratchDir &s) { return s.Write("sheets", "a file"); },
         "is no folder"},
        {"a link to a file",
         [](const TScratchDir &s) {
             s.Write("file", "a file");
             fs::create_symlink("file", s.Path() / "sheets");
             return s.Path() / "sheets";
         },
         "is no folder"},
    };
    for (const TFolderCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir scratch;
        const fs::path folder = c.Make(scratch);
        const std::vector<std::string> before = scratch.Files();
        const TProgramRun run =
            RunBatchProgram({"--decimal", ",", "--sheets", folder.string()}, IdTable({"north"}));
        EXPECT_EQ(run.ExitStatus, 3);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("File exists"), std::string::npos) << run.Err;
        EXPECT_EQ(scratch.Files(), before);
    }
}

// A fontconfig that finds no font: the sheets would be blank, so none is
// written and the folder the run would have used is not left behind.
TEST(SheetFolderSafety, WithoutAFontNoSheetIsWritten) {
    const TScratchDir scratch;
    const fs::path config = scratch.Write(
        "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + scratch.Path().string() +
                          "/none</dir><cachedir>" + scratch.Path().string() +
                          "/cache</cachedir></fontconfig>\n");
    const fs::path sheets = scratch.Path() / "sheets";
    const TProgramRun run =
        RunBatchProgram({"--decimal", ",", "--sheets", sheets.string()}, IdTable({"north"}),
                        {"FONTCONFIG_FILE=" + config.string()});
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("no font with Cyrillic letters"), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty());
    EXPECT_FALSE(fs::exists(sheets));
}

// A disk that fills after the first sheet (a tmpfs of one and a half sheets,
// measured first): the run stops at the second with the system's reason, and
// leaves neither the first sheet, nor a partial one, nor the folder it made.
TEST(SheetFolderSafety, AFullDiskLeavesNoSheet) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    const TScratchDir scratch;
    const fs::path measured = scratch.Path() / "measured";
    ASSERT_EQ(RunBatchProgram({"--decimal", ",", "--sheets", measured.string()}, IdTable({"a"}))
                  .ExitStatus,
              0);
    const std::uintmax_t sheetBytes = fs::file_size(measured / "a.pdf");
    const std::uintmax_t diskKiB = (sheetBytes * 3 / 2 + 4095) / 4096 * 4;
    const fs::path disk = scratch.Path() / "disk";
    fs::create_directory(disk);
    if (std::system(("mount -t tmpfs -o size=" + std::to_string(diskKiB) + "k tmpfs '" +
                     disk.string() + "' 2>/dev/null")
                        .c_str()) != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const TProgramRun run = RunBatchProgram(
        {"--decimal", ",", "--sheets", (disk / "sheets").string()}, IdTable({"a", "b", "c"}));
    const std::vector<std::string> left = Entries(disk);
    std::system(("umount '" + disk.string() + "'").c_str());
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("line 3: cannot write " + (disk / "sheets" / "b.pdf").string() +
                           ": No space left on device"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(left, std::vector<std::string>{});
}

// Waits until `folder` holds `count` sheets; false after ten seconds.
bool WaitForSheets(const fs::path &folder, std::size_t count) {
    for (int wait = 0; wait < 1000; ++wait) {
        std::size_t sheets = 0;
        for (const std::string &name : Entries(folder))
            sheets += name.ends_with(".pdf") ? 1U : 0U;
        if (sheets >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct TInterruptCase {
    const char *Name;
    int Signal;
};

// An interrupted run keeps its finished sheets, each named in a row of the
// table written so far, and leaves no temporary file.
TEST(SheetFolderSafety, AnInterruptedRunListsEveryFinishedSheet) {
    const TInterruptCase cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGVTALRM", SIGVTALRM}, {"SIGBUS", SIGBUS}};
    for (const TInterruptCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir scratch;
        const fs::path sheets = scratch.Path() / "sheets";
        const fs::path out = scratch.Path() / "out.csv";
        TRunningBatch run({"--decimal", ",", "--sheets", sheets.string()}, {}, out);
        run.Feed(IdTable({"a", "b", "c"}));
        ASSERT_TRUE(WaitForSheets(sheets, 3));
        run.Signal(c.Signal);
        const int status = run.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.Signal);
        EXPECT_EQ(Entries(sheets), (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
        const TCsvTable table(ReadFile(out), ';');
        ASSERT_EQ(table.RowCount(), 3u);
        for (std::size_t row = 0; row < 3; ++row)
            EXPECT_EQ(table.At(row, "sheet"), table.At(row, "id") + ".pdf");
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The run under address-space limits from where Qt's libraries cannot be
// mapped, through where the PDF writer runs out inside QPainter::end(), to
// where the sheets fit: at every one it ends with 0, or with 4 and its
// message, never a crash, and after 4 leaves no table, no temporary file, no
// half sheet and no folder.
TEST(SheetFolderSafety, ExhaustedMemoryWhileDrawingEndsWithStatus4AndNoFile) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP() << "under an emulator the address-space limit is the emulator's";
#endif
    int outOfMemory = 0;
    int done = 0;
    for (rlim_t megabytes = 32; megabytes <= 192; megabytes += 4) {
        SCOPED_TRACE(std::to_string(megabytes) + " MiB");
        const TScratchDir scratch;
        const fs::path sheets = scratch.Path() / "sheets";
        const fs::path output = scratch.Path() / "out.csv";
        const fs::path input = scratch.Write("in.csv", IdTable({"a", "b", "c", "d"}));
        const fs::path err = scratch.Path() / "err";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit limit{megabytes << 20U, megabytes << 20U};
            setrlimit(RLIMIT_AS, &limit);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(errFd, 2);
            execl(KALVERA_BATCH_PROGRAM, KALVERA_BATCH_PROGRAM, "--decimal", ",", "--sheets",
                  sheets.c_str(), "-o", output.c_str(), input.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                       << ReadFile(err);
        const int exit = WEXITSTATUS(status);
        if (exit == 0) {
            ++done;
            EXPECT_EQ(Entries(sheets),
                      (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf", "d.pdf"}));
            continue;
        }
        ++outOfMemory;
        EXPECT_EQ(exit, 4) << ReadFile(err);
        EXPECT_EQ(ReadFile(err), "kalvera-batch: not enough memory to go on with the table\n");
        EXPECT_EQ(scratch.Files(), (std::vector<std::string>{"err", "in.csv"}));
    }
    EXPECT_GT(outOfMemory, 0) << "no limit ran out of memory";
    EXPECT_GT(done, 0) << "no limit was enough";
}

} // namespace
} // namespace kalvera::batch::testing

namespace kalvera::batch::testing {
namespace {

// The program's wait status when it starts under `limit` of `resource`,
// its standard error written to `err`.
int RunUnderLimit(__rlimit_resource resource, rlim_t limit,
                  const std::vector<std::string> &arguments, const fs::path &err) {
    std::vector<std::string> argv = {KALVERA_BATCH_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errFd, 2);
        // Only the three standard descriptors, whatever the test runner left open.
        close_range(3, ~0U, 0);
        const rlimit both{limit, limit};
        setrlimit(resource, &both);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return status;
}

// "ulimit -n" from where not even the folder opens, through where Qt's
// libraries and fonts would find no descriptor, to where the run fits: it
// ends with 0, or with 3 and a message, never in Qt's abort, and after 3
// leaves no table, no temporary file, no sheet and no folder.
TEST(SheetFolderSafety, FewDescriptorsEndWithStatus3AndLeaveNothing) {
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP() << "under an emulator the descriptor limit is the emulator's too";
#endif
    int refusedBeforeLoading = 0;
    int done = 0;
    for (const rlim_t limit : {4UL, 5UL, 6UL, 7UL, 8UL, 10UL, 12UL, 16UL, 20UL, 64UL}) {
        SCOPED_TRACE("ulimit -n " + std::to_string(limit));
        const TScratchDir scratch;
        const fs::path input = scratch.Write("in.csv", IdTable({"a", "b"}));
        const fs::path err = scratch.Path() / "err";
        const int status =
            RunUnderLimit(RLIMIT_NOFILE, limit,
                          {"--decimal", ",", "--sheets", (scratch.Path() / "sheets").string(), "-o",
                           (scratch.Path() / "out.csv").string(), input.string()},
                          err);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                       << ReadFile(err);
        if (WEXITSTATUS(status) == 0) {
            ++done;
            EXPECT_EQ(Entries(scratch.Path() / "sheets"),
                      (std::vector<std::string>{"a.pdf", "b.pdf"}));
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 3) << ReadFile(err);
        EXPECT_TRUE(ReadFile(err).starts_with("kalvera-batch: ")) << ReadFile(err);
        if (ReadFile(err).find("для расчётных листов нужно ещё не меньше 16 открытых файлов, а "
                               "ограничение (ulimit -n ") != std::string::npos)
            ++refusedBeforeLoading;
        EXPECT_EQ(scratch.Files(), (std::vector<std::string>{"err", "in.csv"}));
    }
    EXPECT_GT(refusedBeforeLoading, 0) << "no limit was found too small before loading";
    EXPECT_GT(done, 0) << "no limit was enough";
}

// A stack too small for the font library's recursion ends the run by
// SIGSEGV; the handler, on a stack of its own, still removes the table's
// temporary file and the folder the run made.
TEST(SheetFolderSafety, AnExhaustedStackLeavesNoTemporaryFile) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer takes faults and stacks for itself";
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP() << "under an emulator the stack limit is the emulator's";
#endif
    int faulted = 0;
    for (const rlim_t kibibytes : {16UL, 32UL, 64UL}) {
        SCOPED_TRACE("ulimit -s " + std::to_string(kibibytes));
        const TScratchDir scratch;
        const fs::path input = scratch.Write("in.csv", IdTable({"a", "b"}));
        const fs::path err = scratch.Path() / "err";
        const int status =
            RunUnderLimit(RLIMIT_STACK, kibibytes << 10U,
                          {"--decimal", ",", "--sheets", (scratch.Path() / "sheets").string(), "-o",
                           (scratch.Path() / "out.csv").string(), input.string()},
                          err);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            continue;
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status) << ReadFile(err);
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        ++faulted;
        EXPECT_EQ(scratch.Files(), (std::vector<std::string>{"err", "in.csv"}));
    }
    EXPECT_GT(faulted, 0) << "no stack was small enough to fault";
}

} // namespace
} // namespace kalvera::batch::testing
