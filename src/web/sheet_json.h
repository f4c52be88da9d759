// The calculation sheet's whole document model as JSON, for the page's
// renderer (page/sheet_view.js), which draws from it exactly what the Qt
// painter draws: every section and row in order with its kind (warnings as
// warnings), the page breaks and the sheet numbers, the title block's
// particulars and date, the diagram's layout, the ten report lines, and
// the sizes, colours and fixed words of report/sheet_style.h under "style".
//
//   {"style": {"pageWidthMm": 210, ..., "diagramHeading": "Расчетная схема, ..."},
//    "title": ..., "program": ..., "stamp": ..., "date": "13.12.2026",
//    "sheetNumbers": ["Лист 1 из 2", "Лист 2 из 2"],
//    "particulars": {"object": ..., "element": ..., "designer": ..., "checker": ...},
//    "sections": [{"title": ..., "columns": 2, "newPage": false,
//                  "rows": [{"kind": "quantity", "label": ..., "value": ..., "unit": ...}]}],
//    "sectionsBeforeDiagram": 5, "layout": {...}, "report": [{"text", "color", "bold"}]}
#pragma once

#include "report/sheet.h"
#include "web/json_text.h"

namespace kalvera::web {

void WriteSheetJson(TJsonText &json, const TSheet &sheet);

} // namespace kalvera::web
