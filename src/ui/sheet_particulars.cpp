#include "ui/sheet_particulars.h"

#include "report/title_block_text.h"

#include "ui/settings_store.h"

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
    const QVariantMap settings = WindowSettings().Values();
    TSheetParticulars particulars;
    // A hand-edited text longer than the title block takes is cut here.
    for (const TKey &key : kKeys)
        particulars.*key.Member = std::string(kalvera::WithinTitleBlockLimit(
            settings.value(QString::fromLatin1(key.Name)).toString().toStdString()));
    return particulars;
}

void SaveSheetParticulars(const TSheetParticulars &particulars) {
    QVariantMap values;
    for (const TKey &key : kKeys)
        values.insert(QString::fromLatin1(key.Name),
                      QString::fromStdString(particulars.*key.Member));
    WindowSettings().SetValues(values);
}
