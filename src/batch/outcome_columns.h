// The verdict columns of the output table: what one row's calculation came to.
//
//   status   field  error          message                     StrengthOk ...
//   report                                                     0          ...
//   missing  LEqr                  Укажите расчетную нагрузку.
//   error           EConvertError  'abc' is not a valid floating point value
#pragma once

#include "batch/csv_writer.h"
#include "calc/calculation.h"
#include "report/printed_quantities.h"
#include "report/recording_report_box.h"

#include <string_view>

namespace kalvera::batch {

// Names of the verdict columns, after the carried-through ones.
void WriteOutcomeHeader(TCsvWriter &writer);

// A row whose calculation ran; when it reached a report, `box` holds the
// report and `printed` its quantities.
void WriteOutcome(const TCalculationOutcome &outcome, const TRecordingReportBox &box,
                  const TPrintedQuantities &printed, TCsvWriter &writer);

// A row that could not become a request.
void WriteInvalidRow(std::string_view reason, TCsvWriter &writer);

} // namespace kalvera::batch
