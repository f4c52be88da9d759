#include "sheet/removal_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr std::array kEndingSignals = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                       SIGUSR2,   SIGALRM, SIGXFSZ, SIGXCPU, SIGPIPE,
                                       SIGVTALRM, SIGPROF, SIGPWR};

enum TState : int {
    kNone = 0,     // no file to remove
    kCreating = 1, // the name recorded, the file being made
    kExists = 2,   // the file is there under the name
};

// The handler may use only async-signal-safe calls and lock-free atomics.
std::atomic<int> gState{kNone};
std::array<char, PATH_MAX> gPath{};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction gPrevious[kEndingSignals.size()];
bool gTaken[kEndingSignals.size()];

sigset_t EndingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveAndEnd(int signal) {
    // Made by another thread just now: its open returns in a moment.
    for (int waited = 0; gState.load() == kCreating && waited < 1000; ++waited) {
        const timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
    if (gState.load() == kExists)
        unlink(gPath.data());
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // Held until the handler returns; then it ends the program with the
    // signal's own status.
    raise(signal);
}

// Held in the calling thread for the object's life.
class THeld {
  public:
    THeld() {
        const sigset_t set = EndingSet();
        pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    ~THeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    THeld(const THeld &) = delete;
    THeld &operator=(const THeld &) = delete;

  private:
    sigset_t saved_;
};

} // namespace

TRemovalOnSignal::TRemovalOnSignal() {
    const THeld held;
    gState = kNone;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = EndingSet();
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        gTaken[i] = sigaction(kEndingSignals[i], nullptr, &gPrevious[i]) == 0 &&
                    (gPrevious[i].sa_flags & SA_SIGINFO) == 0 &&
                    gPrevious[i].sa_handler == SIG_DFL &&
                    sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

TRemovalOnSignal::~TRemovalOnSignal() {
    // A signal that comes meanwhile waits, then acts as before.
    const THeld held;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (gTaken[i])
            sigaction(kEndingSignals[i], &gPrevious[i], nullptr);
    gState = kNone;
}

int TRemovalOnSignal::Create(const std::string &path) {
    if (path.size() >= gPath.size()) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const THeld held;
    std::memcpy(gPath.data(), path.c_str(), path.size() + 1);
    gState = kCreating;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int error = errno;
    gState = fd >= 0 ? kExists : kNone;
    errno = error;
    return fd;
}

int TRemovalOnSignal::Finish(const std::function<int()> &step) {
    const THeld held;
    const int result = step();
    const int error = errno;
    gState = kNone;
    errno = error;
    return result;
}
