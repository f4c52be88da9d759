// The verdict columns of the output table: what one row's calculation came to.
//
//   status   field  error          message                     StrengthOk ...
//   report                                                     0          ...
//   missing  LEqr                  Укажите расчетную нагрузку.
//   error           EConvertError  'abc' is not a valid floating point value
#pragma once

#include "batch/csv_writer.h"
#include "report/calculation.h"
#include "report/report.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kalvera::batch {

// Keeps the ten lines of one report in reused strings, so that a table of a
// million rows does not allocate ten new lines per row.
class TBatchReportBox final : public TReportBox {
  public:
    void Clear() override { count_ = 0; }
    void TurnBoldOn() override {}
    void SetColor(TReportColor color) override { color_ = color; }
    void AppendLine(std::string_view text) override;

    std::size_t Count() const { return count_; }
    const std::string &Text(std::size_t line) const { return texts_[line]; }
    TReportColor Color(std::size_t line) const { return colors_[line]; }

  private:
    std::array<std::string, kReportLineCount> texts_;
    std::array<TReportColor, kReportLineCount> colors_{};
    TReportColor color_ = TReportColor::Red;
    std::size_t count_ = 0;
};

// Names of the verdict columns, after the carried-through ones.
void WriteOutcomeHeader(TCsvWriter &writer);

// A row whose calculation ran; `box` holds its report when it reached one.
void WriteOutcome(const TCalculationOutcome &outcome, const TBatchReportBox &box,
                  std::string_view decimalSymbol, TCsvWriter &writer);

// A row that could not become a request.
void WriteInvalidRow(std::string_view reason, TCsvWriter &writer);

} // namespace kalvera::batch
