// The calculation behind the browser page: one request in, one outcome out,
// in the shape the page shows it. The page keeps one TPageSession; its last
// successful calculation is what the page's calculation sheet documents, the
// way the window keeps the sheet of its last report.
//
//   TPageSession session;
//   session.Run(DefaultRequest(",")).Kind -> TPageOutcomeKind::Report
//   session.Report().Text()               -> u"Прочность не обеспечена.\n..."
#pragma once

#include "calc/calculation.h"
#include "calc/request.h"
#include "report/sheet_builder.h"
#include "web/utf16_report_box.h"

#include <optional>
#include <string>

namespace kalvera::web {

enum class TPageOutcomeKind { Report, Missing, Failure };

struct TPageOutcome {
    TPageOutcomeKind Kind = TPageOutcomeKind::Report;
    std::string Field;   // Missing: the empty field's control name, "LEA"
    std::string Error;   // Failure: the kind's name, "EConvertError"
    std::string Message; // Missing and Failure: the message as the calculation gives it
    std::string BoxText; // Missing and Failure: the text of the message box
    // Failure: the whole message with its full stop, where BoxText shortens
    // a long quoted field text (report/failure_box_text.h); else empty.
    std::string BoxDetails;
};

// A failure as the failure box shows it: the kind's name ("EConvertError",
// or empty for what escaped the calculation) and the message, to which the
// box applies its rule (report/failure_box_text.h).
TPageOutcome Failure(std::string error, std::string message);

class TPageSession {
  public:
    // One press of "Расчет": a report on success, otherwise what the
    // message box shows. A failed run keeps the previous sheet. Whatever
    // escapes the calculation (memory running out above all) is a failure
    // whose message is the exception's own, as in the window. A successful
    // run keeps `request` for the sheet and hands back the one it kept
    // before, whose storage the caller may fill with the next request, so
    // that a calculation copies no request.
    TPageOutcome Run(TRafterRequest &request);
    // The last report, in the session's own box, which the next run reuses:
    // a report is read where it is, not copied per call.
    const TUtf16ReportBox &Report() const { return box_; }
    // The sheet of the last successful run, if there was one.
    std::optional<TSheet> LastSheet(const TSheetStamp &stamp) const;

  private:
    TPageOutcome Calculate(TRafterRequest &request);

    TUtf16ReportBox box_;
    TRafterRequest lastRequest_; // meaningful only with lastCalculation_
    std::optional<TCalculation> lastCalculation_;
};

} // namespace kalvera::web
