// Room for the files a step will open: loading the PDF library and Qt with
// it, its platform plugin and the fonts, takes several descriptors at once,
// and Qt ends the process (abort) when its platform plugin cannot open its
// files. So the room is made, or found missing, before that step, and a
// small "ulimit -n" ends the run with a message instead.
#pragma once

namespace kalvera::batch {

struct TDescriptorRoom {
    bool Enough = true;
    long Free = 0;  // descriptors still free, when not Enough
    long Limit = 0; // the process's limit, when not Enough
};

// Whether `count` more descriptors can be opened; raises the soft limit
// towards the hard one when that makes the room.
TDescriptorRoom MakeDescriptorRoom(long count);

} // namespace kalvera::batch
