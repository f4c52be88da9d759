// The temporary file of a save removed when a signal ends the program while
// the save is under way, so that an interrupted window leaves no
// ".kalvera-NNN.tmp" beside the file it was replacing.
//
// While a TRemovalOnSignal lives, each of the signals that another process
// or a limit sends and whose action is to end the program (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGPIPE,
// SIGVTALRM, SIGPROF, SIGPWR) first removes the file, then ends the program
// as it would have; a signal the program ignores or handles itself is left
// alone, and the actions come back as they were when it ends.
//
// The window has threads of Qt's besides the one saving, and a signal may
// be handled on any of them: the name is recorded before the file is made,
// and a handler that meets a file being made waits the few system calls
// until it is known whether it was.
//
//   TRemovalOnSignal removal;
//   const int fd = removal.Create(temporary);  // O_CREAT | O_EXCL
//   ... write, flush ...
//   removal.Finish([&] { return rename(temporary, target); });
#pragma once

#include <functional>
#include <string>

class TRemovalOnSignal {
  public:
    TRemovalOnSignal();
    ~TRemovalOnSignal();
    TRemovalOnSignal(const TRemovalOnSignal &) = delete;
    TRemovalOnSignal &operator=(const TRemovalOnSignal &) = delete;

    // Creates `path` for writing only, as open(O_WRONLY | O_CREAT | O_EXCL)
    // with mode 0666 less the umask; the descriptor, or -1 with errno set.
    // -1 with errno ENAMETOOLONG for a path too long to record.
    int Create(const std::string &path);

    // Runs `step` (the rename, or the removal after a failure) with the
    // signals held, after which the file is no longer the handler's.
    int Finish(const std::function<int()> &step);
};
