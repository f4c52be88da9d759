#include "batch/interrupt_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kalvera::batch {

namespace {

// Signals another process sends, or the system for a limit or a lost
// terminal: held while a temporary file is made or renamed. Each ends the
// process by default.
constexpr std::array kSentSignals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1,
                                     SIGUSR2, SIGALRM,   SIGXFSZ, SIGXCPU, SIGPIPE,
                                     SIGIO,   SIGVTALRM, SIGPROF, SIGPWR,  SIGSTKFLT};
// Signals a fault of the program raises. They are held too: sent by another
// process while a temporary file is made, one would find its name not yet
// recorded. A real fault while one is blocked ends the process at once,
// without the handler; the held stretches are a few system calls long.
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// The handler may call only async-signal-safe functions, so the names live
// in plain arrays, written only while the signals are held.
std::array<char, PATH_MAX> gFileToRemove{};
volatile std::sig_atomic_t gHaveFile = 0;
std::array<char, NAME_MAX + 1> gSheetToRemove{};
volatile std::sig_atomic_t gSheetFolder = -1; // descriptor of the sheet's folder; -1: none
std::array<char, PATH_MAX> gFolderToRemove{};
volatile std::sig_atomic_t gHaveFolder = 0;

// The handler's own stack: the fault may be the main stack running out.
constexpr std::size_t kHandlerStackSize = 64 * 1024;
char *gHandlerStack = nullptr; // for the whole run

sigset_t CleanupSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSentSignals)
        sigaddset(&set, signal);
    for (int signal : kFaultSignals)
        sigaddset(&set, signal);
    // The real-time signals glibc leaves to programs; their default ends it.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveFileAndEnd(int signal) {
    if (gHaveFile != 0)
        unlink(gFileToRemove.data());
    if (gSheetFolder >= 0)
        unlinkat(gSheetFolder, gSheetToRemove.data(), 0);
    // rmdir removes only an empty folder: finished sheets keep it.
    if (gHaveFolder != 0)
        rmdir(gFolderToRemove.data());
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // Pending until the handler returns and unblocks it; then it ends the
    // process with the signal's own status.
    raise(signal);
}

void Install(int signal, const struct sigaction &action) {
    struct sigaction inherited {};
    if (sigaction(signal, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN)
        return;
    sigaction(signal, &action, nullptr);
}

sigset_t gSavedMask;

// Gives the handler a stack apart from the program's; kept for the whole
// run. Without one, a fault on an exhausted stack ends the process at once.
void InstallHandlerStack() {
    const long wanted = sysconf(_SC_SIGSTKSZ);
    const std::size_t size =
        std::max(kHandlerStackSize, wanted > 0 ? static_cast<std::size_t>(wanted) : 0);
    gHandlerStack = static_cast<char *>(std::malloc(size));
    stack_t stack{};
    stack.ss_sp = gHandlerStack;
    stack.ss_size = size;
    if (gHandlerStack != nullptr && sigaltstack(&stack, nullptr) != 0) {
        std::free(gHandlerStack);
        gHandlerStack = nullptr;
    }
}

} // namespace

void InstallInterruptCleanup() {
    InstallHandlerStack();
    struct sigaction action {};
    action.sa_handler = RemoveFileAndEnd;
    action.sa_flags = SA_ONSTACK;
    action.sa_mask = CleanupSet();
    for (int signal : kSentSignals)
        Install(signal, action);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        Install(signal, action);
    for (int signal : kFaultSignals)
        Install(signal, action);
}

TCleanupSignalsHeld::TCleanupSignalsHeld() {
    const sigset_t set = CleanupSet();
    sigprocmask(SIG_BLOCK, &set, &gSavedMask);
}

TCleanupSignalsHeld::~TCleanupSignalsHeld() {
    sigprocmask(SIG_SETMASK, &gSavedMask, nullptr);
}

bool SetFileToRemoveOnSignal(const char *path) {
    gHaveFile = 0;
    if (path == nullptr)
        return true;
    const std::size_t length = std::strlen(path);
    if (length >= gFileToRemove.size())
        return false;
    std::memcpy(gFileToRemove.data(), path, length + 1);
    gHaveFile = 1;
    return true;
}

bool SetSheetToRemoveOnSignal(int folderFd, const char *name) {
    gSheetFolder = -1;
    if (name == nullptr)
        return true;
    const std::size_t length = std::strlen(name);
    if (length >= gSheetToRemove.size())
        return false;
    std::memcpy(gSheetToRemove.data(), name, length + 1);
    gSheetFolder = folderFd;
    return true;
}

bool SetFolderToRemoveOnSignal(const char *path) {
    gHaveFolder = 0;
    if (path == nullptr)
        return true;
    const std::size_t length = std::strlen(path);
    if (length >= gFolderToRemove.size())
        return false;
    std::memcpy(gFolderToRemove.data(), path, length + 1);
    gHaveFolder = 1;
    return true;
}

} // namespace kalvera::batch
