#include "batch_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

extern char **environ;

namespace kalvera::batch::testing {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string> &extra) {
    std::vector<std::string> merged;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string &e) {
            return std::string_view(e).substr(0, e.find('=')) == name;
        });
        if (!replaced)
            merged.emplace_back(text);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The program's command: on a cross build the emulator comes first, as the
// system cannot start another machine's program by itself.
std::vector<std::string> ProgramCommand() {
    std::vector<std::string> command;
#ifdef KALVERA_BATCH_LAUNCHER
    const std::string_view launcher = KALVERA_BATCH_LAUNCHER; // pieces joined by '|'
    for (std::size_t from = 0; from <= launcher.size();) {
        const std::size_t bar = std::min(launcher.find('|', from), launcher.size());
        command.emplace_back(launcher.substr(from, bar - from));
        from = bar + 1;
    }
#endif
    command.emplace_back(KALVERA_BATCH_PROGRAM);
    return command;
}

std::vector<char *> Pointers(std::vector<std::string> &texts) {
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

TProgramRun Spawn(const std::vector<std::string> &arguments, std::string_view standardInput,
                  const std::vector<std::string> &environment,
                  const std::vector<int> &closedDescriptors, const fs::path &standardOutput = {}) {
    const TScratchDir io;
    const fs::path in = io.Write("stdin", standardInput);
    const fs::path out = standardOutput.empty() ? io.Path() / "stdout" : standardOutput;
    const fs::path err = io.Path() / "stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int fd : closedDescriptors)
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> argv = ProgramCommand();
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char *> argvPointers = Pointers(argv);
    std::vector<char *> envpPointers = Pointers(envp);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                    envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }

    TProgramRun run;
    run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (standardOutput.empty())
        run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
}

} // namespace

TProgramRun RunBatchProgram(const std::vector<std::string> &arguments,
                            std::string_view standardInput,
                            const std::vector<std::string> &environment) {
    return Spawn(arguments, standardInput, environment, {});
}

TProgramRun RunBatchProgramWithClosed(const std::vector<std::string> &arguments,
                                      const std::vector<int> &closedDescriptors,
                                      std::string_view standardInput) {
    return Spawn(arguments, standardInput, {}, closedDescriptors);
}

TProgramRun RunBatchProgramToFile(const std::vector<std::string> &arguments,
                                  const fs::path &standardOutput) {
    return Spawn(arguments, {}, {}, {}, standardOutput);
}

TRunningBatch::TRunningBatch(const std::vector<std::string> &arguments,
                             const std::vector<int> &ignoredSignals,
                             const fs::path &standardOutput) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    if (!standardOutput.empty())
        posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_EXCL, 0644);

    // A signal ignored in the parent stays ignored in the child; every other
    // one starts at its default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigfillset(&defaults);
    std::vector<struct sigaction> saved(ignoredSignals.size());
    for (std::size_t i = 0; i < ignoredSignals.size(); ++i) {
        sigdelset(&defaults, ignoredSignals[i]);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(ignoredSignals[i], &ignore, &saved[i]);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argv = ProgramCommand();
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> argvPointers = Pointers(argv);
    const int spawned =
        posix_spawn(&child_, argv[0].c_str(), &actions, &attributes, argvPointers.data(), environ);
    for (std::size_t i = 0; i < ignoredSignals.size(); ++i)
        sigaction(ignoredSignals[i], &saved[i], nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    input_ = pipeFds[1];
    if (spawned != 0) {
        close(input_);
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

TRunningBatch::~TRunningBatch() {
    CloseInput();
    if (child_ > 0) {
        kill(child_, SIGKILL);
        Wait();
    }
}

void TRunningBatch::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(input_, bytes.data(), bytes.size());
        if (wrote <= 0)
            throw std::runtime_error("cannot feed the program");
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

void TRunningBatch::CloseInput() {
    if (input_ >= 0)
        close(input_);
    input_ = -1;
}

void TRunningBatch::Signal(int signal) {
    kill(child_, signal);
}

int TRunningBatch::Wait() {
    int status = 0;
    if (child_ <= 0)
        return status;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    return status;
}

struct TRunningProgram::TProcess {
    explicit TProcess(const std::vector<std::string> &arguments) : Batch(arguments) {}
    TRunningBatch Batch;
};

TRunningProgram::TRunningProgram(const std::vector<std::string> &arguments)
    : process_(std::make_unique<TProcess>(arguments)) {}

TRunningProgram::~TRunningProgram() = default;

void TRunningProgram::WriteInput(std::string_view bytes) {
    process_->Batch.Feed(bytes);
}

bool TRunningProgram::Interrupt() {
    process_->Batch.Signal(SIGTERM);
    return true;
}

bool TRunningProgram::EndedByInterruption() {
    return WIFSIGNALED(process_->Batch.Wait());
}

TOpenFile::TOpenFile(const fs::path &path)
    : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) {
    if (fd_ < 0)
        throw std::runtime_error("cannot create " + path.string());
}

TOpenFile::~TOpenFile() {
    close(fd_);
}

fs::perms NewFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
}

TScratchDir::TScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "kalvera-batch-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

} // namespace kalvera::batch::testing
