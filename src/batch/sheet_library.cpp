#include "batch/sheet_library.h"

#include "batch/batch_errors.h"
#include "batch/descriptor_room.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

namespace kalvera::batch {

namespace {

// Descriptors that loading the PDF library, Qt's platform plugin and the
// fonts, and writing a sheet may hold at once; about three are, with room to
// spare for other font configurations.
constexpr long kDescriptorsForSheets = 16;

} // namespace

void *SheetSymbol(const char *symbol) {
    std::string error;
    errno = 0;
    void *entry = LoadSheetSymbol(KALVERA_SHEET_LIBRARY, symbol, error);
    // Loading maps Qt's libraries. When the address space is full, glibc's
    // loader (2.36) reports "failed to map segment from shared object" without
    // the error code, so the text is what tells exhausted memory apart.
    if (entry == nullptr &&
        (errno == ENOMEM || error.find("failed to map segment") != std::string::npos))
        throw std::bad_alloc();
    if (entry == nullptr)
        throw TOutputError("cannot write sheets: " + error);
    return entry;
}

void MakeRoomForSheets() {
    const TDescriptorRoom room = MakeDescriptorRoom(kDescriptorsForSheets);
    if (!room.Enough)
        throw TOutputError(
            "для расчётных листов нужно ещё не меньше " + std::to_string(kDescriptorsForSheets) +
            " открытых файлов, а ограничение (ulimit -n " + std::to_string(room.Limit) +
            ") оставляет " + std::to_string(std::max(room.Free, 0L)) + "; увеличьте его");
}

} // namespace kalvera::batch
