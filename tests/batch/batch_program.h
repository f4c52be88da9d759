// Runs the built kalvera-batch program as a user would: arguments, a table on
// standard input, extra environment; collects what it prints and its status.
#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {

struct TProgramRun {
    int ExitStatus = -1; // -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

// `environment` entries ("LC_ALL=C") replace or add to the test's own.
TProgramRun RunBatchProgram(const std::vector<std::string> &arguments,
                            std::string_view standardInput = {},
                            const std::vector<std::string> &environment = {});

// The same with some of the standard descriptors (0, 1, 2) closed when the
// program starts; what it would print there is not collected.
TProgramRun RunBatchProgramWithClosed(const std::vector<std::string> &arguments,
                                      const std::vector<int> &closedDescriptors,
                                      std::string_view standardInput = {});

#ifndef _WIN32
// The same with standard output written to `standardOutput` ("/dev/full"),
// which the test does not read back.
TProgramRun RunBatchProgramToFile(const std::vector<std::string> &arguments,
                                  const std::filesystem::path &standardOutput);

// The program running with its standard input a pipe that the test feeds,
// so that a test can catch it in the middle of a table. The signals in
// `ignoredSignals` start out ignored, as "nohup" leaves them; all others at
// their default. With `standardOutput` the program writes its standard
// output to that new file instead of the test's.
class TRunningBatch {
  public:
    TRunningBatch(const std::vector<std::string> &arguments,
                  const std::vector<int> &ignoredSignals = {},
                  const std::filesystem::path &standardOutput = {});
    ~TRunningBatch();
    TRunningBatch(const TRunningBatch &) = delete;
    TRunningBatch &operator=(const TRunningBatch &) = delete;

    void Feed(std::string_view bytes);
    void CloseInput();
    void Signal(int signal);
    // The wait status of waitpid().
    int Wait();

  private:
    pid_t child_ = -1;
    int input_ = -1;
};
#endif

// A run that the test watches while it goes on: the test writes its
// standard input through a pipe that stays open until the run ends.
class TRunningProgram {
  public:
    explicit TRunningProgram(const std::vector<std::string> &arguments);
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram &) = delete;
    TRunningProgram &operator=(const TRunningProgram &) = delete;

    void WriteInput(std::string_view bytes);
    // Interrupts the run as a user would: SIGTERM on POSIX, Ctrl+Break on
    // Windows. False when it cannot be sent here: wine gives a program
    // started without a terminal no console to send it through.
    bool Interrupt();
    // Waits for the end of the run; true when the interruption ended it.
    bool EndedByInterruption();

  private:
    struct TProcess;
    std::unique_ptr<TProcess> process_;
};

// The permissions a new file of the user gets (0666 less the umask on POSIX).
std::filesystem::perms NewFilePermissions();

// A new file open for writing as a file descriptor, closed with the object.
class TOpenFile {
  public:
    explicit TOpenFile(const std::filesystem::path &path);
    ~TOpenFile();
    TOpenFile(const TOpenFile &) = delete;
    TOpenFile &operator=(const TOpenFile &) = delete;

    int Descriptor() const { return fd_; }

  private:
    int fd_;
};

// A fresh empty directory for one test, removed with the object.
class TScratchDir {
  public:
    TScratchDir();
    ~TScratchDir();
    TScratchDir(const TScratchDir &) = delete;
    TScratchDir &operator=(const TScratchDir &) = delete;

    const std::filesystem::path &Path() const { return path_; }
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    // Names of the files it holds, sorted.
    std::vector<std::string> Files() const;

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path &path);

} // namespace kalvera::batch::testing
