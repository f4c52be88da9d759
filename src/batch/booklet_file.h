// kalvera-batch --booklet FILE.pdf: the list sheet of every row and each
// row's calculation sheet in one PDF (report/booklet.h), numbered through,
// written whole or not at all as -o writes its table.
#pragma once

#include "project/project.h"
#include "report/sheet_builder.h"

#include <string>

namespace kalvera::batch {

// `particulars` name the object, the designer and the checker (the
// elements' marks name each sheet's element). `inputFd` is the input table,
// which the booklet never replaces. Throws TOutputError (the library, the
// fonts, the file), std::bad_alloc.
void WriteBookletFile(const TProject &project, const TSheetParticulars &particulars,
                      const TSheetStamp &stamp, const std::string &path, int inputFd);

} // namespace kalvera::batch
