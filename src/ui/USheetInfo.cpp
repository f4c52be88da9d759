/*
 * Fills four edits from the given particulars and reads them back on request, untrimmed and
 * unchecked, converting between UTF-8 and QString both ways.
 */
#include "ui/USheetInfo.h"

TFSheetInfo::TFSheetInfo(const kalvera::TSheetParticulars &particulars, QWidget *parent)
    : QDialog(parent) {
    setupUi(this);
    EditObject->setText(QString::fromStdString(particulars.Object));
    EditElement->setText(QString::fromStdString(particulars.Element));
    EditDesigner->setText(QString::fromStdString(particulars.Designer));
    EditChecker->setText(QString::fromStdString(particulars.Checker));
}

kalvera::TSheetParticulars TFSheetInfo::Particulars() const {
    // The values go by position, so their order must match TSheetParticulars.
    return {EditObject->text().toStdString(), EditElement->text().toStdString(),
            EditDesigner->text().toStdString(), EditChecker->text().toStdString()};
}
