// Runs that end early: every catchable signal that ends the process removes
// the temporary file, a signal inherited as ignored stays ignored, and an
// exhausted memory ends with its own status and message, leaving no file.
#include "batch_program.h"
#include "input_table.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

// Waits until the run's temporary file is there, so that it is in the
// middle of the table; false after five seconds.
bool WaitForTemporaryFile(const TScratchDir &dir) {
    for (int wait = 0; wait < 500; ++wait) {
        for (const std::string &name : dir.Files())
            if (name.starts_with("verdicts.csv.partial-"))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct TSignalCase {
    const char *Name;
    int Signal;
};

TEST(Interruption, EverySignalThatEndsTheRunRemovesTheTemporaryFile) {
    const TSignalCase cases[] = {
        {"SIGINT", SIGINT},
        {"SIGTERM", SIGTERM},
        {"SIGHUP", SIGHUP},
        {"SIGQUIT", SIGQUIT},
        {"SIGUSR1", SIGUSR1},
        {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM},
        {"SIGXFSZ", SIGXFSZ},
        {"SIGPIPE", SIGPIPE},
        {"SIGXCPU", SIGXCPU},
        {"SIGVTALRM", SIGVTALRM},
        {"SIGPROF", SIGPROF},
        {"SIGIO", SIGIO},
        {"SIGPWR", SIGPWR},
        {"SIGSTKFLT", SIGSTKFLT},
        {"SIGRTMIN", SIGRTMIN},
        {"SIGRTMAX", SIGRTMAX},
        {"SIGRTMIN+5", SIGRTMIN + 5},
        // Faults, sent from outside here, end the run the same way.
        {"SIGSEGV", SIGSEGV},
        {"SIGBUS", SIGBUS},
        {"SIGILL", SIGILL},
        {"SIGFPE", SIGFPE},
        {"SIGABRT", SIGABRT},
        {"SIGTRAP", SIGTRAP},
        {"SIGSYS", SIGSYS},
    };
    for (const TSignalCase &c : cases) {
#if KALVERA_TESTS_UNDER_QEMU
        // qemu-user keeps real-time signals for itself and does not pass
        // them on to the program it runs. Nor does it reliably pass on a
        // SIGFPE or a SIGILL sent from outside: with both cores busy, the
        // program sometimes ended by SIGSEGV without its handler having run
        // (each in a few runs of a hundred; never when run alone, nor
        // natively, where every signal here is tested).
        if (c.Signal >= SIGRTMIN || c.Signal == SIGFPE || c.Signal == SIGILL)
            continue;
#endif
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        TRunningBatch run({"--decimal", ",", "-o", (dir.Path() / "verdicts.csv").string()});
        run.Feed(OneGivenRowTable()); // the input stays open: the run waits for more rows
        ASSERT_TRUE(WaitForTemporaryFile(dir));
        run.Signal(c.Signal);
        const int status = run.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the signal, not by an exit";
        EXPECT_EQ(WTERMSIG(status), c.Signal);
        EXPECT_TRUE(dir.Files().empty());
    }
}

TEST(Interruption, AnInheritedIgnoredHangupIsIgnored) {
    const TScratchDir dir;
    const fs::path output = dir.Path() / "verdicts.csv";
    TRunningBatch run({"--decimal", ",", "-o", output.string()}, {SIGHUP});
    run.Feed(OneGivenRowTable());
    ASSERT_TRUE(WaitForTemporaryFile(dir));
    run.Signal(SIGHUP);
    run.CloseInput();
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"verdicts.csv"});
    EXPECT_EQ(ReadFile(output), RunBatchProgram({"--decimal", ","}, OneGivenRowTable()).Out);
}

// AddressSanitizer reserves terabytes of address space, so a limit on it
// would stop the program before it starts.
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

// A row whose one cell outgrows a 64 MiB address space, read from standard
// input or from a file: the CSV library's buffer or the input block runs out.
TEST(Interruption, ExhaustedMemoryEndsWithStatus4AndNoFile) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP()
        << "under an emulator the address-space limit is the emulator's, not the program's";
#endif
    struct TCase {
        const char *Name;
        std::string Shell; // runs "$0" (the program) with "$1" (the output)
    };
    // "$3" holds a header and the start of a row: "id;LEA;...;CB1\n1;".
    const TCase cases[] = {
        {"a long cell in a row", "(cat \"$3\"; head -c 200000000 /dev/zero | tr '\\0' x) | "
                                 "(ulimit -v 65536; exec \"$0\" -o \"$1\")"},
        {"a long header", "head -c 200000000 /dev/zero | tr '\\0' x | "
                          "(ulimit -v 65536; exec \"$0\" -o \"$1\")"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const fs::path err = dir.Path() / "err";
        const fs::path start = dir.Write(
            "start", OneGivenRowTable().substr(0, OneGivenRowTable().find('\n') + 1) + "1;");
        const std::string script = c.Shell + " 2>\"$2\"";
        const std::vector<std::string> argv = {"sh",
                                               "-c",
                                               script,
                                               KALVERA_BATCH_PROGRAM,
                                               (dir.Path() / "verdicts.csv").string(),
                                               err.string(),
                                               start.string()};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<char *> pointers;
            for (const std::string &a : argv)
                pointers.push_back(const_cast<char *>(a.c_str()));
            pointers.push_back(nullptr);
            execv("/bin/sh", pointers.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 4);
        EXPECT_NE(ReadFile(err).find("kalvera-batch: not enough memory"), std::string::npos)
            << ReadFile(err);
        EXPECT_EQ(dir.Files(), (std::vector<std::string>{"err", "start"}))
            << "no output file is left";
    }
}

} // namespace
} // namespace kalvera::batch::testing
