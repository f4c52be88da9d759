// Preloaded into a save under test (LD_PRELOAD): the first fsync, which the
// save calls once the temporary file holds the whole sheet, says so through
// descriptor 3 and then waits for good, so that the test can send a signal
// while the save is under way.
#include <unistd.h>

extern "C" int fsync(int) {
    const char held = 'h';
    if (write(3, &held, 1) != 1)
        _exit(99);
    for (;;)
        pause();
}
