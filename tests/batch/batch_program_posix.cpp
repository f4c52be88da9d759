#include "batch_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

std::vector<char *> Pointers(std::vector<std::string> &texts) {
    std::vector<char *> pointers;
    for (std::string &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

TProgramRun RunBatchProgram(const std::vector<std::string> &arguments,
                            std::string_view standardInput,
                            const std::vector<std::string> &environment) {
    const TScratchDir io;
    const fs::path in = io.Write("stdin", standardInput);
    const fs::path out = io.Path() / "stdout";
    const fs::path err = io.Path() / "stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argv = {KALVERA_BATCH_PROGRAM};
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
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
}

struct TRunningProgram::TProcess {
    pid_t Child = 0;
    int Input = -1; // write end of the child's standard input
    bool Ended = false;
};

TRunningProgram::TRunningProgram(const std::vector<std::string> &arguments)
    : process_(std::make_unique<TProcess>()) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<std::string> argv = {KALVERA_BATCH_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> pointers = Pointers(argv);
    const int spawned =
        posix_spawn(&process_->Child, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    process_->Input = pipeFds[1];
    if (spawned != 0) {
        close(pipeFds[1]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

TRunningProgram::~TRunningProgram() {
    if (process_->Input >= 0)
        close(process_->Input);
    if (!process_->Ended) {
        kill(process_->Child, SIGKILL);
        waitpid(process_->Child, nullptr, 0);
    }
}

void TRunningProgram::WriteInput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = write(process_->Input, bytes.data(), bytes.size());
        if (wrote <= 0)
            throw std::runtime_error("cannot write to the running program");
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

bool TRunningProgram::Interrupt() {
    return kill(process_->Child, SIGTERM) == 0;
}

bool TRunningProgram::EndedByInterruption() {
    int status = 0;
    waitpid(process_->Child, &status, 0);
    process_->Ended = true;
    return WIFSIGNALED(status);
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
