// The core's answers to the page, every one a JSON object in one TJsonText,
// which the page reads with its one decoder (page/core_link.js). Each failure
// carries what its box shows, formed here from the report's rules, so that
// the page shows texts and forms none:
//   {"status": "report", "lines": [{"text", "color", "bold"} x 10], "warnings": [text ...]}
//   {"status": "missing", "field": "LEA", "message": text, "boxText": text}
//   {"status": "error", "error": "EConvertError" (empty for what escaped),
//    "message": text, "boxText": text, "details": the whole message where
//    the box shortens it}
//   {"status": "selection", "summary", "slenderExplanation", "rows", "closest"}
//   {"fieldNames": [...], "defaultRequest": {"texts", "sort", "givenLoads", "decimalSymbol"},
//    "projectLimit": the largest project file in bytes}
//   {"status": "project", "object", "designer", "checker", "chosen": index,
//    "elements": [{"mark", "request": {as defaultRequest}, "smallestWidth",
//                  "line": "СН-1 — проходит", "shade": "grey" | "green" | "red",
//                  "color": the report's colour, null for grey, "detail": message}]}
//   {"status": "file", "text": the project file}
//   {"status": "refused", "message": text, "boxText": text}: a plain box
//    (a mark the list cannot take)
#pragma once

#include "calc/request.h"
#include "web/json_text.h"
#include "web/page_calculation.h"
#include "web/page_project.h"

#include <cstdint>
#include <string_view>

namespace kalvera::web {

// A calculation's outcome; a report with the session's lines and warnings.
void WriteOutcome(TJsonText &json, const TPageOutcome &outcome, const TPageSession &session);

// A failure of the kind named `error` with `message`: shown as the table
// tool shows it (report/shown_text.h), under the failure box's rule
// (report/failure_box_text.h).
void WriteFailure(TJsonText &json, std::string_view error, std::string_view message);

// The section dialog's content for `request`, trying no section thinner than
// `smallestWidth` mm, or the message "Расчет" gives: every section checked,
// the passing ones first, lightest first, then those that fail a check and
// those whose calculation stopped, as the window lists them; "closest" is
// the row to offer when none passes.
void WriteSelection(TJsonText &json, const TRafterRequest &request, std::int32_t smallestWidth);

// What the page's start needs: the fields in the order of the request's
// texts, the bound of a title block text and the note the sheet information
// dialog gives of it, and the default request for `decimalSymbol`.
void WriteStart(TJsonText &json, std::string_view decimalSymbol);

// A plain box's `message`, for a command the page refuses.
void WriteRefusal(TJsonText &json, std::string_view message);

// The open project as the element list shows it, `chosen` the element in the form.
void WriteProject(TJsonText &json, const TPageProject &project, std::size_t chosen);

// The project file to save or keep, or the room's message when it is too large.
void WriteProjectFile(TJsonText &json, const TPageProject &project);

} // namespace kalvera::web
