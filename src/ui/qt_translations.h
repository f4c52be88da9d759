// Qt's own texts in Russian, like the rest of the program: field context
// menus, the file and print dialogs, standard buttons. The translations come
// from Debian's qt6-translations-l10n, mapped from Qt's translations folder.
//
// The catalogue is installed at start-up but opened at the first text asked
// of it: showing the main window asks for none (its texts are the program's
// own, its shortcuts are key codes, its layout direction is fixed), so
// start-up neither maps nor searches the catalogue.
#pragma once

#include <QString>
#include <QTranslator>

#include <atomic>
#include <memory>
#include <mutex>

// Qt's formats in Russian as well: the file types the shared MIME database
// names ("Документ PDF") and the file dialog's sizes and dates
// (ui/file_list_texts.h) follow the default locale, not the catalogue. The
// decimal symbol the program reads and writes numbers with stays the
// system's own (QLocale::system(), which this leaves alone).
void UseRussianFormatsForQtTexts();

class TQtTranslations : public QTranslator {
  public:
    TQtTranslations();
    // Leaves the application before the catalogue goes.
    ~TQtTranslations() override;

    // Installs the catalogue in the application; false when the translations
    // are not installed (Qt's texts stay English).
    bool Install();
    // Whether a text has been asked for yet, and the catalogue opened.
    bool Opened() const;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

  private:
    const QTranslator &Catalogue() const;

    QString file_; // empty when the translations are not installed
    mutable std::once_flag opening_;
    mutable std::unique_ptr<QTranslator> catalogue_;
    mutable std::atomic<bool> opened_ = false;
};
