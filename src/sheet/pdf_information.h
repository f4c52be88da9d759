// The PDF's document information dictionary with the entries Qt 6.4's
// writer has no setter for (author, subject): appended to the written file
// as an incremental update, a new information dictionary and a trailer that
// names it, which PDF (and PDF/A-1) readers take over the first one. The
// XMP metadata Qt wrote repeats every entry, as PDF/A requires.
#pragma once

#include <QString>

#include <string>

struct TPdfInformation {
    QString Title;
    QString Author; // left out when empty
    QString Subject;
    QString Creator;
    QString Producer;
    QString CreationDate; // "D:20261201143000Z"
};

// `pdf` with `information` appended as its document information; false,
// and `pdf` unchanged, when its last trailer cannot be read.
bool AppendInformation(std::string &pdf, const TPdfInformation &information);
