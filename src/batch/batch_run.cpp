#include "batch/batch_run.h"

#include "batch/column_map.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/outcome_columns.h"
#include "report/calculation.h"

namespace kalvera::batch {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void WriteCarried(const TColumnMap &columns, std::span<const std::string> row, TCsvWriter &writer) {
    for (std::size_t column : columns.Carried())
        writer.Cell(column < row.size() ? std::string_view(row[column]) : std::string_view());
}

// The column named "id" in any letter case, if the table has one.
std::optional<std::size_t> IdColumn(std::span<const std::string> header) {
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string &name = header[column];
        if (name.size() == 2 && (name[0] == 'i' || name[0] == 'I') &&
            (name[1] == 'd' || name[1] == 'D'))
            return column;
    }
    return std::nullopt;
}

} // namespace

void RunBatch(int inputFd, int outputFd, const TBatchSettings &settings, TRowSheets *sheets) {
    TCsvReader reader(inputFd, settings.Delimiter);
    if (!reader.Next())
        throw TInputError("line 1: the table is empty; its first row must name the columns");
    const TColumnMap columns(reader.Cells());

    TCsvWriter writer(outputFd, reader.Delimiter(), reader.LineBreak());
    // A spreadsheet that marked its export as UTF-8 expects the mark back.
    if (reader.HadByteOrderMark())
        writer.Raw(kByteOrderMark);
    const std::span<const std::string> header = reader.Cells();
    const std::optional<std::size_t> idColumn = IdColumn(header);
    WriteCarried(columns, header, writer);
    WriteOutcomeHeader(writer);
    writer.EndRow();

    TRafterRequest request;
    request.DecimalSymbol = settings.DecimalSymbol;
    TBatchReportBox box;
    while (reader.Next()) {
        const std::span<const std::string> row = reader.Cells();
        WriteCarried(columns, row, writer);
        if (row.size() != columns.ColumnCount()) {
            WriteInvalidRow("line " + std::to_string(reader.Line()) + ": " +
                                std::to_string(row.size()) + " cells where the header has " +
                                std::to_string(columns.ColumnCount()),
                            writer);
        } else if (const auto reason = columns.Fill(row, reader.Line(), request)) {
            WriteInvalidRow(*reason, writer);
        } else if (sheets != nullptr) {
            box.Clear();
            TRecordedOutcome outcome = RunRecordedCalculation(request, box);
            if (const auto *record = std::get_if<TCalculationRecord>(&outcome))
                sheets->Write(request, *record, idColumn ? std::string_view(row[*idColumn]) : "",
                              reader.Line());
            WriteOutcome(OutcomeOf(std::move(outcome)), box, settings.DecimalSymbol, writer);
        } else {
            box.Clear();
            WriteOutcome(RunCalculation(request, box), box, settings.DecimalSymbol, writer);
        }
        writer.EndRow();
    }
    writer.Flush();
}

} // namespace kalvera::batch
