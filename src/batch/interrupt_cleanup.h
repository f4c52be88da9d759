// Removes the output's temporary file when a signal ends the run, so that an
// interrupted run leaves nothing behind.
//
// The signals: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGXFSZ and SIGPIPE; after the removal the signal ends the process as it
// would have. A signal the program inherited as ignored stays ignored, so
// "nohup kalvera-batch ... &" survives the end of its session. Nothing can
// run on SIGKILL; the temporary file is named so that the user can tell it
// (output_file.h).
#pragma once

namespace kalvera::batch {

// Once, at start, before any temporary file exists.
void InstallInterruptCleanup();

// While an object lives, those signals wait and are delivered when it ends.
// Creating and removing the temporary file happen inside one, so that the
// name the handler would remove is always the file on disk.
class TCleanupSignalsHeld {
  public:
    TCleanupSignalsHeld();
    ~TCleanupSignalsHeld();
    TCleanupSignalsHeld(const TCleanupSignalsHeld &) = delete;
    TCleanupSignalsHeld &operator=(const TCleanupSignalsHeld &) = delete;
};

// The file to remove on such a signal, copied; nullptr for none. Call while
// the signals are held. False when the name is too long to keep.
bool SetFileToRemoveOnSignal(const char *path);

} // namespace kalvera::batch
