// Finds the calculation sheet's libraries (sheet/sheet_entry.h) and their
// entry points on first use, in ../lib/kalvera beside the program's folder,
// installed or in the build tree. An error names the path it tried.
// A library stays loaded until the program ends.
//
//   std::string error;
//   auto *write = LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY,
//                                                "KalveraWriteSheetPdf", error);
//   if (!write) ... error says which library or entry point is missing
#pragma once

#include "sheet/sheet_entry.h"

#include <string>

// The entry point `symbol` of `library`, or nullptr with `error` set.
void *LoadSheetSymbol(const char *library, const char *symbol, std::string &error);

template <typename TFunction>
TFunction *LoadSheetEntry(const char *library, const char *symbol, std::string &error) {
    return reinterpret_cast<TFunction *>(LoadSheetSymbol(library, symbol, error));
}
