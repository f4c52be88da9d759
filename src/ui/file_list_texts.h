// The file dialog's list in the language of Qt's texts: Qt's file model words
// sizes and dates in the system's locale ("4.88 KiB", "5/1/26 2:30 PM") and
// names a folder from its own catalogue, where the Russian one lacks it
// ("Folder"). This proxy words the three columns in Russian: sizes as a
// Russian file manager shows them, dates in the default locale (set Russian
// at start-up, ui/qt_translations.h), the folder's type from the same shared
// MIME database that names the files' types ("Папка", "Документ PDF"). The
// system's locale, and with it the decimal symbol the program calculates
// with, is left alone.
//
//   dialog.setProxyModel(new TFileListTexts(&dialog));
#pragma once

#include <QIdentityProxyModel>

// A file's size in Russian units of 1024, one decimal from a kilobyte on
// (Qt's Russian locale data still says "KiB"):
//   FileSizeText(512) -> "512 байт", FileSizeText(5000) -> "4,9 КБ",
//   FileSizeText(1023) -> "1 023 байт" (a no-break space between thousands),
//   FileSizeText(3 << 20) -> "3,0 МБ"
QString FileSizeText(qint64 bytes);

class TFileListTexts final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;
};
