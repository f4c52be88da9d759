#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

void UseRussianFormatsForQtTexts() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

TQtTranslations::TQtTranslations() {
    const QFileInfo file(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_ru.qm"));
    if (file.isFile())
        file_ = file.filePath();
}

TQtTranslations::~TQtTranslations() {
    QCoreApplication::removeTranslator(this);
}

bool TQtTranslations::Install() {
    return !file_.isEmpty() && QCoreApplication::installTranslator(this);
}

bool TQtTranslations::Opened() const {
    return opened_;
}

const QTranslator &TQtTranslations::Catalogue() const {
    // Texts may be asked for from any thread, as Qt's own translators allow.
    std::call_once(opening_, [this] {
        auto catalogue = std::make_unique<QTranslator>();
        // A catalogue that cannot be read stays empty: Qt's texts stay English.
        [[maybe_unused]] const bool read = !file_.isEmpty() && catalogue->load(file_);
        catalogue_ = std::move(catalogue);
        opened_ = true;
    });
    return *catalogue_;
}

QString TQtTranslations::translate(const char *context, const char *sourceText,
                                   const char *disambiguation, int n) const {
    return Catalogue().translate(context, sourceText, disambiguation, n);
}

bool TQtTranslations::isEmpty() const {
    // Answered without opening the catalogue: the application asks when the
    // catalogue is installed.
    return file_.isEmpty() || (opened_ && catalogue_->isEmpty());
}
