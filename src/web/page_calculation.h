// The calculation behind the browser page: one request in, one outcome out.
// The page keeps one TPageSession; its last successful calculation is what
// the page's report, warnings and calculation sheet show, the way the window
// keeps the sheet of its last report.
//
//   TPageSession session;
//   session.Run(DefaultRequest(",")).Kind -> TPageOutcomeKind::Report
//   session.ReportLines()[0].Text          -> "Прочность не обеспечена."
#pragma once

#include "calc/calculation.h"
#include "calc/request.h"
#include "report/element_verdict.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"

#include <optional>
#include <string>
#include <vector>

namespace kalvera::web {

enum class TPageOutcomeKind { Report, Missing, Failure };

struct TPageOutcome {
    TPageOutcomeKind Kind = TPageOutcomeKind::Report;
    std::string Field;   // Missing: the empty field's control name, "LEA"
    std::string Error;   // Failure: the kind's name, "EConvertError"; empty for what escaped
    std::string Message; // Missing and Failure: the message as the calculation gives it
};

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
    // The last report's lines, in the session's own box, which the next run
    // reuses.
    const std::vector<TReportLine> &ReportLines() const { return box_.Lines(); }
    // What the element list says of the last run (report/element_verdict.h).
    const TElementVerdict &Verdict() const { return verdict_; }
    // The warnings of the last successful run (report/calculation_warnings.h).
    std::vector<std::string> Warnings() const;
    // The sheet of the last successful run, if there was one, with the
    // title block's texts.
    std::optional<TSheet> LastSheet(const TSheetStamp &stamp,
                                    const TSheetParticulars &particulars = {}) const;

  private:
    TPageOutcome Calculate(TRafterRequest &request);

    TRecordingReportBox box_;
    TElementVerdict verdict_;
    TRafterRequest lastRequest_; // meaningful only with lastCalculation_
    std::optional<TCalculation> lastCalculation_;
};

} // namespace kalvera::web
