// kalvera-batch --sheets DIR: one calculation sheet as PDF for every row that
// has a report, in DIR (made when missing), named by TSheetNames and put on
// disk by TSheetDirectory. The PDF library, and with it Qt, is loaded only
// when a folder is opened.
//
// The sheets stay only when the run succeeds (Keep()); a run that fails
// removes the sheets it wrote, and the folder when it made it. A name that
// is taken by a file this run did not write is refused, unless Overwrite.
#pragma once

#include "batch/batch_run.h"
#include "batch/sheet_directory.h"
#include "batch/sheet_names.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_entry.h"

#include <string>
#include <vector>

namespace kalvera::batch {

struct TSheetFolderSettings {
    std::string Folder;
    TSheetStamp Stamp;
    bool Overwrite = false;   // replace a regular file under a sheet's name
    int InputFd = -1;         // the input table, never replaced by a sheet
    int OutputFd = -1;        // where the table is written, never replaced by a sheet
    std::string OutputTarget; // the -o file, links followed; "" for standard output
};

class TSheetFolder final : public TRowSheets {
  public:
    // Throws TOutputError when DIR cannot be made or is no folder, when the
    // PDF library cannot be loaded, or when no font can draw the sheet's text.
    explicit TSheetFolder(const TSheetFolderSettings &settings);
    ~TSheetFolder() override;
    TSheetFolder(const TSheetFolder &) = delete;
    TSheetFolder &operator=(const TSheetFolder &) = delete;

    const std::vector<std::string> &Warnings() const { return directory_.Warnings(); }

    std::string NameFor(std::string_view id, long line) override;
    // Throws TOutputError naming the row's line when the sheet is not
    // written, std::bad_alloc when memory runs out.
    void Write(const TRafterRequest &request, const TCalculation &record,
               const TSheetParticulars &particulars, const std::string &name, long line,
               const TSheetSelection *selection = nullptr) override;

    // Makes the sheets' names durable, before the table is committed.
    // Throws TOutputError.
    void Sync();
    // The run succeeded, its table committed: the sheets stay.
    void Keep() noexcept { kept_ = true; }

  private:
    TSheetDirectory directory_;
    TSheetStamp stamp_;
    bool overwrite_;
    bool kept_ = false;
    TSheetNames names_;
    TDrawSheetPdf *draw_ = nullptr;
    TEndDrawing *endDrawing_ = nullptr;
    void *drawing_ = nullptr;
};

} // namespace kalvera::batch
