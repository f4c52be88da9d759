// The calculation sheet leaves the window: saved as a PDF file or printed,
// each through its library loaded on first use (sheet/sheet_entry.h).
//
//   WithPdfSuffix("/home/a/Расчет")      -> "/home/a/Расчет.pdf"
//   WithPdfSuffix("/home/a/roof.PDF")    -> "/home/a/roof.PDF"
#pragma once

#include "report/sheet.h"

#include <QString>

class QWidget;

inline const QString kSaveSheetCaption = QStringLiteral("Сохранить расчет в PDF");
inline const QString kProposedSheetName = QStringLiteral("Расчет стропильной ноги.pdf");

QString WithPdfSuffix(const QString &path);

// Writes the PDF atomically; on failure returns false with the reason.
bool SaveSheetPdf(const kalvera::TSheet &sheet, const QString &path, QString &error);

// Qt's print dialog over `parent`, then the printer; false with the reason
// when printing failed (a cancelled dialog is no failure).
bool PrintSheetInDialog(const kalvera::TSheet &sheet, QWidget *parent, QString &error);

// Qt's save dialog proposing `proposedPath`; "" when cancelled.
QString AskSavePathInDialog(QWidget *parent, const QString &proposedPath);
