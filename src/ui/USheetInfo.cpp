#include "ui/USheetInfo.h"

#include "report/title_block_text.h"

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TFSheetInfo::TFSheetInfo(const kalvera::TSheetParticulars &particulars, QWidget *parent)
    : QDialog(parent) {
    setupUi(this);
    LabelLimit->setText(FromUtf8(kalvera::TitleBlockLimitNote()));
    // The field counts UTF-16 units, the bound characters: a character
    // beyond the Basic Multilingual Plane counts twice here, so the field
    // never holds more than the bound.
    const std::pair<QLineEdit *, const std::string *> fields[] = {
        {EditObject, &particulars.Object},
        {EditElement, &particulars.Element},
        {EditDesigner, &particulars.Designer},
        {EditChecker, &particulars.Checker}};
    for (const auto &[edit, text] : fields) {
        edit->setMaxLength(static_cast<int>(kalvera::kTitleBlockTextLimit));
        edit->setText(FromUtf8(kalvera::WithinTitleBlockLimit(*text)));
    }
}

kalvera::TSheetParticulars TFSheetInfo::Particulars() const {
    // The values go by position, so their order must match TSheetParticulars.
    return {EditObject->text().toStdString(), EditElement->text().toStdString(),
            EditDesigner->text().toStdString(), EditChecker->text().toStdString()};
}
