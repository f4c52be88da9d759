#include "batch/interrupt_cleanup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>

namespace kalvera::batch {

namespace {

constexpr std::array kCleanupSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                        SIGUSR2, SIGALRM, SIGXFSZ, SIGPIPE};

// The handler may call only async-signal-safe functions, so the name lives
// in a plain array, written only while the signals are held.
std::array<char, PATH_MAX> gFileToRemove{};
volatile std::sig_atomic_t gHaveFile = 0;

sigset_t CleanupSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCleanupSignals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveFileAndEnd(int signal) {
    if (gHaveFile != 0)
        unlink(gFileToRemove.data());
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // Pending until the handler returns and unblocks it; then it ends the
    // process with the signal's own status.
    raise(signal);
}

sigset_t gSavedMask;

} // namespace

void InstallInterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = RemoveFileAndEnd;
    action.sa_mask = CleanupSet();
    for (int signal : kCleanupSignals) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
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

} // namespace kalvera::batch
