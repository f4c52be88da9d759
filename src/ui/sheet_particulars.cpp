#include "ui/sheet_particulars.h"

#include "report/title_block_text.h"

#include <QSettings>
#include <QString>

namespace {

using kalvera::TSheetParticulars;

struct TKey {
    const char *Name;
    std::string TSheetParticulars::*Member;
};

constexpr TKey kKeys[] = {{"Sheet/Object", &TSheetParticulars::Object},
                          {"Sheet/Element", &TSheetParticulars::Element},
                          {"Sheet/Designer", &TSheetParticulars::Designer},
                          {"Sheet/Checker", &TSheetParticulars::Checker}};

} // namespace

TSheetParticulars LoadSheetParticulars() {
    const QSettings settings;
    TSheetParticulars particulars;
    for (const TKey &key : kKeys)
        particulars.*key.Member = std::string(
            kalvera::WithinTitleBlockLimit(settings.value(key.Name).toString().toStdString()));
    return particulars;
}

void SaveSheetParticulars(const TSheetParticulars &particulars) {
    QSettings settings;
    for (const TKey &key : kKeys)
        settings.setValue(key.Name, QString::fromStdString(particulars.*key.Member));
}
