// The title block's texts kept between runs in the user's settings
// (QSettings, group "Sheet").
#pragma once

#include "report/sheet.h"

kalvera::TSheetParticulars LoadSheetParticulars();
void SaveSheetParticulars(const kalvera::TSheetParticulars &particulars);
