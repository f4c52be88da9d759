// Removes the temporary files (the output table's, the sheet being written)
// when a signal ends the run, so that an interrupted run leaves no partial
// file behind.
//
// The signals: every one whose default action ends the process, except
// SIGKILL, which nothing can catch: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGPIPE, SIGIO, SIGVTALRM, SIGPROF,
// SIGPWR, SIGSTKFLT, the real-time signals, and the faults SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT, SIGTRAP and SIGSYS; after the removal the signal
// ends the process as it would have. A signal the program inherited as
// ignored stays ignored, so "nohup kalvera-batch ... &" survives the end of
// its session. The handler runs on a stack of its own, so that a fault of an
// exhausted stack (a small "ulimit -s") still removes the files. The temporary files are named so
// that the user can tell them (output_file.h, sheet_directory.h).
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

// The same for the sheet being written: on POSIX `name` inside the folder
// open as `folderFd`, on Windows a path (`folderFd` unused); nullptr for none.
bool SetSheetToRemoveOnSignal(int folderFd, const char *name);

// The sheets' folder this run made, removed on such a signal after the sheet
// being written when nothing else is left in it; nullptr for none.
bool SetFolderToRemoveOnSignal(const char *path);

} // namespace kalvera::batch
