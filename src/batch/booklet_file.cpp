#include "batch/booklet_file.h"

#include "batch/batch_errors.h"
#include "batch/output_file.h"
#include "batch/sheet_library.h"
#include "batch/whole_write.h"
#include "report/booklet.h"

#include <new>
#include <vector>

namespace kalvera::batch {

void WriteBookletFile(const TProject &project, const TSheetParticulars &particulars,
                      const TSheetStamp &stamp, const std::string &path, int inputFd) {
    std::vector<TBookletElement> elements;
    elements.reserve(project.Elements.size());
    for (const TProjectElement &element : project.Elements)
        elements.push_back({element.Mark, element.Request});
    const TBooklet booklet = BuildBooklet(particulars, elements, stamp);

    MakeRoomForSheets();
    auto *draw = SheetEntry<TDrawBookletPdf>("KalveraDrawBookletPdf");
    auto *checkFonts = SheetEntry<TCheckSheetFonts>("KalveraCheckSheetFonts");
    void *drawing = SheetEntry<TBeginDrawing>("KalveraBeginDrawing")(kProgramName);
    std::string error;
    if (!checkFonts(error))
        throw TOutputError("cannot write the booklet: " + error);
    std::string pdf;
    switch (draw(booklet.Sheets.data(), booklet.Sheets.size(), pdf, error)) {
    case TSheetDrawing::Drawn:
        break;
    case TSheetDrawing::OutOfMemory:
        throw std::bad_alloc();
    case TSheetDrawing::Failed:
        throw TOutputError("cannot draw the booklet: " + error);
    }
    SheetEntry<TEndDrawing>("KalveraEndDrawing")(drawing);

    TOutputFile output(path, inputFd);
    WriteWhole(output.Descriptor(), pdf, path);
    output.Commit();
}

} // namespace kalvera::batch
