// kalvera-batch --sheets DIR: one calculation sheet as PDF for every row that
// has a report, in DIR (made when missing), named by TSheetNames. The PDF
// library, and with it Qt, is loaded only when a folder is opened.
#pragma once

#include "batch/batch_run.h"
#include "batch/sheet_names.h"
#include "sheet/sheet_entry.h"

#include <string>

namespace kalvera::batch {

class TSheetFolder final : public TRowSheets {
  public:
    // Throws TOutputError when DIR cannot be made or is no folder, or when
    // the PDF library cannot be loaded.
    TSheetFolder(std::string folder, const TSheetStamp &stamp);
    ~TSheetFolder() override;
    TSheetFolder(const TSheetFolder &) = delete;
    TSheetFolder &operator=(const TSheetFolder &) = delete;

    // Throws TOutputError naming the row's line when the sheet is not written.
    void Write(const TRafterRequest &request, const TCalculationRecord &record,
               const TSheetParticulars &particulars, std::string_view id, long line) override;

  private:
    std::string folder_;
    TSheetStamp stamp_;
    TSheetNames names_;
    TWriteSheetPdf *write_ = nullptr;
    TEndDrawing *endDrawing_ = nullptr;
    void *drawing_ = nullptr;
};

} // namespace kalvera::batch
