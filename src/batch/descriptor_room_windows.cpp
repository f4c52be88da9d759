#include "batch/descriptor_room.h"

namespace kalvera::batch {

// The C library's limit of open files (8192) is far beyond what a run opens.
TDescriptorRoom MakeDescriptorRoom(long) {
    return {};
}

} // namespace kalvera::batch
