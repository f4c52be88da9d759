// The title block's texts kept between runs in the user's settings
// (ui/settings_store.h, group "Sheet").
#pragma once

#include "report/sheet.h"

kalvera::TSheetParticulars LoadSheetParticulars();
void SaveSheetParticulars(const kalvera::TSheetParticulars &particulars);
