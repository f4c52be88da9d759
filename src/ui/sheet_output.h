// The calculation sheet leaves the window: saved as a PDF file or printed,
// each through its library loaded on first use (sheet/sheet_entry.h).
//
//   WithPdfSuffix("/home/a/Расчет")      -> "/home/a/Расчет.pdf"
//   WithPdfSuffix("/home/a/roof.PDF")    -> "/home/a/roof.PDF"
#pragma once

#include "report/sheet.h"

#include <QString>

#include <memory>
#include <span>

class QFileDialog;
class QWidget;

inline const QString kSaveSheetCaption = QStringLiteral("Сохранить расчет в PDF");
inline const QString kProposedSheetName = QStringLiteral("Расчет стропильной ноги.pdf");

QString WithPdfSuffix(const QString &path);

// Writes the PDF atomically; on failure returns false with the message for
// the user in Russian and, in `detail`, the system's or the library's own
// words (in the system's language, or English), or "":
//   "Не удалось сохранить /media/cd/Расчет.pdf: файловая система доступна
//    только для чтения", detail "Read-only file system"
bool SaveSheetPdf(const kalvera::TSheet &sheet, const QString &path, QString &error,
                  QString &detail);
// The same for a booklet: its sheets one after the other in one PDF.
bool SaveSheetsPdf(std::span<const kalvera::TSheet> sheets, const QString &path, QString &error,
                   QString &detail);

// Qt's print dialog over `parent`, then the printer; false with the reason
// when printing failed (a cancelled dialog is no failure).
bool PrintSheetInDialog(const kalvera::TSheet &sheet, QWidget *parent, QString &error);

// Qt's save dialog proposing `proposedPath`, not shown yet: in the folder of
// the path, with its file name, every column of its list wide enough for its
// heading and its usual entries.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget *parent, const QString &proposedPath);

// That dialog shown modally; the chosen path, or "" when cancelled.
QString AskSavePathInDialog(QWidget *parent, const QString &proposedPath);
