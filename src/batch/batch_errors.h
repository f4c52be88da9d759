// The two ways a batch run can stop before its end, each with the message
// the user sees after "kalvera-batch: ", and the exit status of every ending.
#pragma once

#include <stdexcept>

namespace kalvera::batch {

// The table cannot be read on: not CSV, or the input failed. The message
// names the line where it can.
class TInputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The output cannot be written (disk full, closed pipe, a path that names no
// regular file, ...).
class TOutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The program's name, before each of its messages.
inline constexpr const char *kProgramName = "kalvera-batch";

// Exit status of kalvera-batch; --help lists them.
enum TExitStatus : int {
    kExitDone = 0,             // every row processed, whatever its verdict
    kExitUsage = 1,            // the command line is wrong
    kExitUnreadableInput = 2,  // TInputError
    kExitUnwritableOutput = 3, // TOutputError
    kExitOutOfMemory = 4,      // std::bad_alloc anywhere
};

} // namespace kalvera::batch
