// Qt's own file dialog as the window's files are asked for with it (the
// sheet's PDF, the project files), not shown yet: in the folder of the
// proposed path, with its file name when saving, every column of its list
// wide enough for its heading and its usual entries, the places on the left
// wide enough for their names.
#pragma once

#include <QFileDialog>
#include <QString>

#include <memory>

class QWidget;

struct TFileDialogKind {
    QString Caption;
    QString Filter;     // "PDF (*.pdf)"
    QString MimeType;   // the files' type, whose name the list shows: "application/pdf"
    QString SampleName; // a usual file name, for the width of the names' column
    bool Save = true;   // a save dialog, else an open dialog for an existing file
};

// For an open dialog, `proposedPath` is the folder to start in.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget *parent, const TFileDialogKind &kind,
                                            const QString &proposedPath);
