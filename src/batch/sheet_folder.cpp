#include "batch/sheet_folder.h"

#include "batch/batch_errors.h"
#include "batch/sheet_library.h"
#include "report/sheet_builder.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

namespace kalvera::batch {

TSheetFolder::TSheetFolder(const TSheetFolderSettings &settings)
    : directory_(settings.Folder), stamp_(settings.Stamp), overwrite_(settings.Overwrite) {
    try {
        directory_.Protect(settings.InputFd, "the input table");
        directory_.Protect(settings.OutputFd, "the output table");
        directory_.ReserveOutput(settings.OutputTarget);
        MakeRoomForSheets();
        draw_ = SheetEntry<TDrawSheetPdf>("KalveraDrawSheetPdf");
        auto *checkFonts = SheetEntry<TCheckSheetFonts>("KalveraCheckSheetFonts");
        endDrawing_ = SheetEntry<TEndDrawing>("KalveraEndDrawing");
        drawing_ = SheetEntry<TBeginDrawing>("KalveraBeginDrawing")(kProgramName);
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
