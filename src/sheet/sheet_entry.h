// The calculation sheet's libraries and what they export. Drawing a sheet
// needs Qt's painting and PDF code, printing it Qt's print support; neither
// is wanted at the window's start-up nor in a kalvera-batch run without
// sheets, so both live in libraries loaded on first use:
//
//   libkalvera-sheet.so  draws a sheet, or a booklet of them, as A4 PDF pages (Qt Gui)
//   libkalvera-print.so  the print dialog and the printer (Qt Print Support)
//
// This header is plain C++ so that kalvera-batch can include it without Qt.
#pragma once

#include "report/sheet.h"

#include <cstddef>
#include <string>
#include <system_error>

class QWidget;

#define KALVERA_SHEET_LIBRARY "libkalvera-sheet.so"
#define KALVERA_PRINT_LIBRARY "libkalvera-print.so"

// Why a sheet was not saved, as a kind the window words for its user in its
// own language; the system's own words come with a system error.
struct TSheetSaveFailure {
    enum class TKind : int {
        NotAFile,    // the path names a folder, a pipe, a device, ...
        HardLinked,  // the file has other names, which a replacement would part from it
        OutOfMemory, // too little memory to draw the sheet
        Drawing,     // the PDF writer failed; Detail says how (English)
        System,      // the file system refused; Error says why
    };
    TKind Kind = TKind::System;
    std::error_code Error; // for System: errno as the step that failed met it
    std::string Detail;    // for Drawing
};

extern "C" {

// Writes `sheet` to `path` as a PDF: into a temporary file beside it, then
// renamed over it, so that a half-written PDF never stands at `path`. Refuses
// a path that names something other than a regular file, or a file with
// other names (hard links). On failure returns
// false and says why in `failure`.
using TWriteSheetPdf = bool(const kalvera::TSheet &sheet, const char *path,
                            TSheetSaveFailure &failure);
TWriteSheetPdf KalveraWriteSheetPdf;

// The same for a booklet: the `count` sheets one after the other in one PDF,
// the document named after the first (the booklet's list).
using TWriteBookletPdf = bool(const kalvera::TSheet *sheets, std::size_t count, const char *path,
                              TSheetSaveFailure &failure);
TWriteBookletPdf KalveraWriteBookletPdf;

// How drawing a sheet into memory ended.
enum class TSheetDrawing : int {
    Drawn,       // the PDF's bytes are in `pdf`
    Failed,      // `error` says why
    OutOfMemory, // memory ran out inside Qt; nothing was thrown past the library
};

// Draws `sheet` as the bytes of a PDF into `pdf`, writing no file,
// so that the caller puts them on disk its own way. Throws nothing. The
// error texts are English, for kalvera-batch's messages.
using TDrawSheetPdf = TSheetDrawing(const kalvera::TSheet &sheet, std::string &pdf,
                                    std::string &error);
TDrawSheetPdf KalveraDrawSheetPdf;
// The same for a booklet of `count` sheets.
using TDrawBookletPdf = TSheetDrawing(const kalvera::TSheet *sheets, std::size_t count,
                                      std::string &pdf, std::string &error);
TDrawBookletPdf KalveraDrawBookletPdf;

// True when the sheet's font has the letters its texts need; false with
// `error` set (English) when no such font is installed, in which case every
// sheet would come out without text. Throws std::bad_alloc when memory is
// too short to tell. Call after KalveraBeginDrawing.
using TCheckSheetFonts = bool(std::string &error);
TCheckSheetFonts KalveraCheckSheetFonts;

// Gives a program without an application object (kalvera-batch) one that
// draws off screen, named `client` in its messages; returns an owner for
// KalveraEndDrawing, or nullptr when the program has its own.
using TBeginDrawing = void *(const char *client);
using TEndDrawing = void(void *owner);
TBeginDrawing KalveraBeginDrawing;
TEndDrawing KalveraEndDrawing;

// Asks for a printer through Qt's print dialog over `parent` and prints
// `sheet`; returns false and sets `error` when the printer failed, true
// when it printed or the user cancelled.
using TPrintSheet = bool(const kalvera::TSheet &sheet, QWidget *parent, std::string &error);
TPrintSheet KalveraPrintSheet;
}
