// The three standard descriptors as the program finds them at start.
//
// A closed standard descriptor is the number the next open() returns: the
// input file or the output's temporary file would take it, and the program
// would read or write its own file where it means standard input, output or
// error. So each closed one is first filled with the null device, and the
// program remembers that it was closed.
#pragma once

namespace kalvera::batch {

struct TStandardStreams {
    bool InputClosed = false;
    bool OutputClosed = false;
    bool ErrorClosed = false;
};

// Call before opening anything. Never fails: a descriptor that cannot be
// filled stays closed and is reported as closed.
TStandardStreams HoldStandardStreams();

} // namespace kalvera::batch
