// The ten-line report of one calculation.
//
// WriteReport drives an abstract report box through four operations (clear,
// bold on, set colour, append line); the window adapts its rich-text box to
// it, and TRecordingReportBox (recording_report_box.h) keeps the finished
// lines as data.
#pragma once

#include "calc/analysis.h"
#include "calc/calculation.h"
#include "report/printed_quantities.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalvera {

enum class TReportColor : std::uint32_t {
    Red = 0xFF0000,
    Green = 0x008000,
};

inline constexpr std::size_t kReportLineCount = 10;

class TReportBox {
  public:
    virtual ~TReportBox() = default;
    virtual void Clear() = 0;
    virtual void TurnBoldOn() = 0;
    virtual void SetColor(TReportColor color) = 0;
    // Appends `text` and a line break, in the current style.
    virtual void AppendLine(std::string_view text) = 0;
};

// Clears `box` and writes the ten lines for `result`.
void WriteReport(const TRafterResult &result, std::string_view decimalSymbol, TReportBox &box);
// The same from quantities already printed from `result`, for a caller that
// also shows them on their own.
void WriteReport(const TRafterResult &result, const TPrintedQuantities &printed, TReportBox &box);

// The report of a calculation's outcome, as every front end shows it: when
// the calculation ran, clears `box` and writes its ten lines (and hands the
// printed quantities to `printed` when one is given) and returns true; after
// a missing field or a failure the box keeps the previous report.
bool ReportOutcome(const TCalculationOutcome &outcome, std::string_view decimalSymbol,
                   TReportBox &box, TPrintedQuantities *printed = nullptr);

} // namespace kalvera
