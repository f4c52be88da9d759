#include "batch/descriptor_room.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>

namespace kalvera::batch {

namespace {

// Beyond this limit the few files of a run leave room enough; counting the
// open ones up to it would take long.
constexpr rlim_t kAmpleLimit = 4096;

long OpenDescriptors(rlim_t limit) {
    long open = 0;
    for (rlim_t fd = 0; fd < limit; ++fd)
        if (fcntl(static_cast<int>(fd), F_GETFD) != -1)
            ++open;
    return open;
}

} // namespace

TDescriptorRoom MakeDescriptorRoom(long count) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= kAmpleLimit)
        return {};
    const long open = OpenDescriptors(limit.rlim_cur);
    const auto needed = static_cast<rlim_t>(open + count);
    if (needed <= limit.rlim_cur)
        return {};
    rlimit raised = limit;
    raised.rlim_cur = std::min(needed, limit.rlim_max);
    if (raised.rlim_cur > limit.rlim_cur && setrlimit(RLIMIT_NOFILE, &raised) == 0 &&
        raised.rlim_cur == needed)
        return {};
    getrlimit(RLIMIT_NOFILE, &limit);
    return {false, static_cast<long>(limit.rlim_cur) - open, static_cast<long>(limit.rlim_cur)};
}

} // namespace kalvera::batch
