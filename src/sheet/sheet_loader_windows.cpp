#include "sheet/sheet_loader.h"

// The sheet's libraries are built with the window program, which needs Qt for
// the target; a Windows build carries neither, so its kalvera-batch says so
// instead of writing sheets.
void *LoadSheetSymbol(const char *library, const char * /*symbol*/, std::string &error) {
    error = std::string(library) + " is not part of this build: calculation sheets need the "
                                   "window program's PDF library";
    return nullptr;
}
