// "Сведения для листа": the four texts of the calculation sheet's title
// block (object, element mark, designed by, checked by), offered as they
// were last given. An empty text leaves a blank line on the sheet to fill
// in by hand.
#pragma once

#include "report/sheet.h"
#include "ui_USheetInfo.h"

#include <QDialog>

class TFSheetInfo : public QDialog, private Ui::TFSheetInfo {
    Q_OBJECT

  public:
    explicit TFSheetInfo(const kalvera::TSheetParticulars &particulars, QWidget *parent = nullptr);

    kalvera::TSheetParticulars Particulars() const;
};
