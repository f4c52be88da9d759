// The sheet's PDF library as kalvera-batch loads it, for its sheets folder
// and its booklet alike: the entry points, and the file descriptors that
// loading Qt and the fonts takes.
#pragma once

#include "sheet/sheet_entry.h"
#include "sheet/sheet_loader.h"

namespace kalvera::batch {

// The library's entry point `symbol`. Throws TOutputError when the library or
// the entry point cannot be loaded, std::bad_alloc when the address space is full.
void *SheetSymbol(const char *symbol);

template <typename TFunction> TFunction *SheetEntry(const char *symbol) {
    return reinterpret_cast<TFunction *>(SheetSymbol(symbol));
}

// Raises the soft limit of open files where it leaves too few for the
// library, Qt's platform plugin and the fonts. Throws TOutputError (in
// Russian, naming the limit) when even the hard limit leaves too few.
void MakeRoomForSheets();

} // namespace kalvera::batch
