#include "batch/sheet_folder.h"

#include "batch/batch_errors.h"
#include "batch/descriptor_room.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_loader.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

namespace kalvera::batch {

namespace {

template <typename TFunction> TFunction *Entry(const char *symbol) {
    std::string error;
    errno = 0;
    auto *entry = LoadSheetEntry<TFunction>(KALVERA_SHEET_LIBRARY, symbol, error);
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

// Descriptors that loading the PDF library, Qt's platform plugin and the
// fonts, and writing a sheet may hold at once; about three are, with room to
// spare for other font configurations.
constexpr long kDescriptorsForSheets = 16;

void MakeRoomForSheets() {
    const TDescriptorRoom room = MakeDescriptorRoom(kDescriptorsForSheets);
    if (!room.Enough)
        throw TOutputError(
            "для расчётных листов нужно ещё не меньше " + std::to_string(kDescriptorsForSheets) +
            " открытых файлов, а ограничение (ulimit -n " + std::to_string(room.Limit) +
            ") оставляет " + std::to_string(std::max(room.Free, 0L)) + "; увеличьте его");
}

} // namespace

TSheetFolder::TSheetFolder(const TSheetFolderSettings &settings)
    : directory_(settings.Folder), stamp_(settings.Stamp), overwrite_(settings.Overwrite) {
    try {
        directory_.Protect(settings.InputFd, "the input table");
        directory_.Protect(settings.OutputFd, "the output table");
        directory_.ReserveOutput(settings.OutputTarget);
        MakeRoomForSheets();
        draw_ = Entry<TDrawSheetPdf>("KalveraDrawSheetPdf");
        auto *checkFonts = Entry<TCheckSheetFonts>("KalveraCheckSheetFonts");
        endDrawing_ = Entry<TEndDrawing>("KalveraEndDrawing");
        drawing_ = Entry<TBeginDrawing>("KalveraBeginDrawing")(kProgramName);
        std::string error;
        if (!checkFonts(error))
            throw TOutputError("cannot write sheets: " + error);
    } catch (const std::bad_alloc &) {
        directory_.RemovePlaced();
        throw;
    } catch (...) {
        // The folder made for the run goes with it.
        directory_.RemovePlaced();
        if (endDrawing_ != nullptr)
            endDrawing_(drawing_);
        throw;
    }
}

TSheetFolder::~TSheetFolder() {
    if (!kept_) {
        directory_.RemovePlaced();
        // A failed run ends the process next. Qt's application is left to
        // that end: when memory has run out, tearing it down may need memory
        // and would have to throw out of a destructor.
        return;
    }
    endDrawing_(drawing_);
}

std::string TSheetFolder::NameFor(std::string_view id, long line) {
    return names_.NameFor(id, line);
}

void TSheetFolder::Write(const TRafterRequest &request, const TCalculation &record,
                         const TSheetParticulars &particulars, const std::string &name, long line,
                         const TSheetSelection *selection) {
    const std::string where = "line " + std::to_string(line) + ": ";
    try {
        // Refused before the drawing's cost, and again when it is placed.
        directory_.Check(name, overwrite_);
        std::string pdf;
        std::string error;
        switch (draw_(BuildSheet(request, record, stamp_, particulars, selection), pdf, error)) {
        case TSheetDrawing::Drawn:
            break;
        case TSheetDrawing::OutOfMemory:
            throw std::bad_alloc();
        case TSheetDrawing::Failed:
            throw TOutputError("cannot draw the sheet " + name + ": " + error);
        }
        directory_.Place(name, pdf, overwrite_);
    } catch (const TOutputError &error) {
        throw TOutputError(where + error.what());
    }
}

void TSheetFolder::Sync() {
    directory_.Sync();
}

} // namespace kalvera::batch
