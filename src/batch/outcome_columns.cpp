#include "batch/outcome_columns.h"

#include "report/shown_text.h"

#include <string>
#include <type_traits>
#include <vector>

namespace kalvera::batch {

namespace {

constexpr std::string_view kVerdictColumns[] = {
    "status",  "field", "error", "message", "StrengthOk", "DeflectionOk", "Mmax", "Capacity",
    "Reserve", "Fmax",  "Flim",  "W",       "I",          "fmd",
};

// Columns after `message`: two verdicts, eight quantities, ten lines, ten colours.
constexpr std::size_t kResultColumnCount = 2 + 8 + 2 * kReportLineCount;

std::string_view ColorName(TReportColor color) {
    return color == TReportColor::Green ? "green" : "red";
}

void EmptyCells(std::size_t count, TCsvWriter &writer) {
    for (std::size_t i = 0; i < count; ++i)
        writer.Cell({});
}

void WriteReportColumns(const TRafterResult &result, const TRecordingReportBox &box,
                        const TPrintedQuantities &printed, TCsvWriter &writer) {
    writer.Cell("report");
    EmptyCells(3, writer);
    writer.Cell(result.StrengthOk ? "1" : "0");
    writer.Cell(result.DeflectionOk ? "1" : "0");
    for (const std::string *quantity :
         {&printed.Mmax, &printed.Capacity, &printed.Reserve, &printed.Fmax, &printed.Flim,
          &printed.W, &printed.I, &printed.fmd})
        writer.Cell(*quantity);
    const std::vector<TReportLine> &lines = box.Lines();
    for (std::size_t line = 0; line < kReportLineCount; ++line)
        writer.Cell(line < lines.size() ? std::string_view(lines[line].Text) : std::string_view());
    for (std::size_t line = 0; line < kReportLineCount; ++line)
        writer.Cell(line < lines.size() ? ColorName(lines[line].Color) : std::string_view());
}

} // namespace

void WriteOutcomeHeader(TCsvWriter &writer) {
    for (std::string_view name : kVerdictColumns)
        writer.Cell(name);
    for (std::size_t line = 1; line <= kReportLineCount; ++line)
        writer.Cell("line" + std::to_string(line));
    for (std::size_t line = 1; line <= kReportLineCount; ++line)
        writer.Cell("color" + std::to_string(line));
}

void WriteOutcome(const TCalculationOutcome &outcome, const TRecordingReportBox &box,
                  const TPrintedQuantities &printed, TCsvWriter &writer) {
    std::visit(
        [&](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, TMissingField>) {
                writer.Cell("missing");
                writer.Cell(InputFieldName(value.Field));
                writer.Cell({});
                writer.Cell(value.Message);
                EmptyCells(kResultColumnCount, writer);
            } else if constexpr (std::is_same_v<T, TCalcFailure>) {
                writer.Cell("error");
                writer.Cell({});
                writer.Cell(FailureKindName(value.Kind));
                writer.Cell(ShownText(value.Message));
                EmptyCells(kResultColumnCount, writer);
            } else {
                WriteReportColumns(value.Result, box, printed, writer);
            }
        },
        outcome);
}

void WriteInvalidRow(std::string_view reason, TCsvWriter &writer) {
    writer.Cell("invalid-row");
    EmptyCells(2, writer);
    writer.Cell(ShownText(reason));
    EmptyCells(kResultColumnCount, writer);
}

} // namespace kalvera::batch
