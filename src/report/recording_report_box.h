// A report box that keeps the finished lines as data, each with the style
// current when it was appended: what kalvera-batch writes into its table and
// what the tests compare. Cleared lines lend their storage to the next
// report, so a table of a million rows does not allocate ten lines per row.
#pragma once

#include "report/report.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

struct TReportLine {
    std::string Text; // UTF-8, no line break; empty for a blank line
    TReportColor Color = TReportColor::Red;
    bool Bold = false;

    friend bool operator==(const TReportLine &, const TReportLine &) = default;
};

class TRecordingReportBox final : public TReportBox {
  public:
    void Clear() override;
    void TurnBoldOn() override;
    void SetColor(TReportColor color) override;
    void AppendLine(std::string_view text) override;

    const std::vector<TReportLine> &Lines() const { return lines_; }

  private:
    std::vector<TReportLine> lines_;
    // Texts of cleared lines, kept so that the next report reuses their storage.
    std::vector<std::string> spareTexts_;
    TReportColor color_ = TReportColor::Red;
    bool bold_ = false;
};

} // namespace kalvera
