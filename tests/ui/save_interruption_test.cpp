// A signal that ends the window while it saves a sheet: the save's
// temporary file is removed, the file being replaced keeps its old
// contents, and the program ends by that signal as it would have. The save
// is held inside the window's own save function (sheet_save_child) by a
// preloaded fsync (held_fsync.cpp) once the temporary file holds the sheet.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Contents(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Waits for `pid` at most `limit`, then kills it; its wait status, or -1.
int WaitStatus(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

class SaveInterruption : public testing::TestWithParam<int> {};

TEST_P(SaveInterruption, RemovesTheTemporaryFileAndKeepsTheOldSheet) {
    const int signal = GetParam();
    const fs::path folder =
        fs::temp_directory_path() /
        ("kalvera-interrupt-" + std::to_string(getpid()) + "-" + std::to_string(signal));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "Расчет.pdf";
    std::ofstream(target) << "an older sheet";

    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The signal acts as in a window started from a desktop, whatever
        // this test inherited (an ignored SIGHUP under nohup, say).
        ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(held[1], 3);
        setenv("LD_PRELOAD", KALVERA_HELD_FSYNC, 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(KALVERA_SAVE_CHILD, KALVERA_SAVE_CHILD, target.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(held[1]);
    char byte = 0;
    const bool reached = read(held[0], &byte, 1) == 1;
    close(held[0]);
    if (reached) {
        // The temporary file is there, the whole sheet in it.
        EXPECT_EQ(Entries(folder).size(), 2u);
        kill(pid, signal);
    }
    const int status = WaitStatus(pid, std::chrono::seconds(20));
    ASSERT_TRUE(reached) << "the save never reached its flush; status " << status;
    ASSERT_NE(status, -1) << "the program did not end on the signal";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(Entries(folder), std::vector<std::string>{target.filename().string()});
    EXPECT_EQ(Contents(target), "an older sheet");
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SaveInterruption, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int> &row) {
                             return std::string(sigabbrev_np(row.param));
                         });

} // namespace
