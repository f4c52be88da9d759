#include "batch/sheet_folder.h"

#include "batch/csv_writer.h"
#include "sheet/sheet_loader.h"

#include <filesystem>
#include <system_error>

namespace kalvera::batch {

namespace {

template <typename TFunction> TFunction *Entry(const char *symbol) {
    std::string error;
    auto *entry = LoadSheetEntry<TFunction>(KALVERA_SHEET_LIBRARY, symbol, error);
    if (entry == nullptr)
        throw TOutputError("cannot write sheets: " + error);
    return entry;
}

} // namespace

TSheetFolder::TSheetFolder(std::string folder, const TSheetStamp &stamp)
    : folder_(std::move(folder)), stamp_(stamp) {
    std::error_code made;
    std::filesystem::create_directory(folder_, made);
    std::error_code looked;
    if (!std::filesystem::is_directory(folder_, looked)) {
        if (std::filesystem::exists(folder_, looked))
            throw TOutputError("the sheets folder " + folder_ + " is no folder");
        throw TOutputError("cannot make the sheets folder " + folder_ + ": " + made.message());
    }
    write_ = Entry<TWriteSheetPdf>("KalveraWriteSheetPdf");
    endDrawing_ = Entry<TEndDrawing>("KalveraEndDrawing");
    drawing_ = Entry<TBeginDrawing>("KalveraBeginDrawing")();
}

TSheetFolder::~TSheetFolder() {
    endDrawing_(drawing_);
}

void TSheetFolder::Write(const TRafterRequest &request, const TCalculationRecord &record,
                         const TSheetParticulars &particulars, std::string_view id, long line) {
    const std::string path = folder_ + "/" + names_.NameFor(id, line);
    std::string error;
    if (!write_(BuildSheet(request, record, stamp_, particulars), path.c_str(), error))
        throw TOutputError("line " + std::to_string(line) + ": " + error);
}

} // namespace kalvera::batch
