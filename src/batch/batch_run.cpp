#include "batch/batch_run.h"

#include "batch/batch_errors.h"
#include "batch/column_map.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/decimal_evidence.h"
#include "batch/header_names.h"
#include "batch/outcome_columns.h"
#include "batch/selection_columns.h"
#include "batch/spreadsheet_text.h"
#include "calc/calculation.h"
#include "report/calculation_warnings.h"
#include "report/failure_reason.h"
#include "report/recording_report_box.h"
#include "report/report.h"
#include "report/sheet_selection.h"
#include "report/shown_text.h"

#include <algorithm>
#include <new>
#include <vector>

namespace kalvera::batch {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carried cells, each marked as text where a spreadsheet would take it
// for a formula, unless `raw`.
void WriteCarried(const TColumnMap &columns, std::span<const std::string> row, bool raw,
                  TCsvWriter &writer) {
    for (std::size_t column : columns.Carried()) {
        const std::string_view cell =
            column < row.size() ? std::string_view(row[column]) : std::string_view();
        if (!raw && ReadsAsFormula(cell))
            writer.Cell(SpreadsheetText(cell));
        else
            writer.Cell(cell);
    }
}

// The implausible inputs and results of a calculation, in one cell.
std::string WarningsCell(const TCalculationOutcome &outcome, std::string_view decimalSymbol) {
    const auto *record = std::get_if<TCalculation>(&outcome);
    if (record == nullptr)
        return {};
    std::string cell;
    for (const std::string &text : CalculationWarnings(*record, decimalSymbol)) {
        if (!cell.empty())
            cell += ' ';
        cell += text;
    }
    return cell;
}

// Why the calculation stopped, in Russian; empty unless it failed.
std::string_view ReasonCell(const TCalculationOutcome &outcome) {
    const auto *failure = std::get_if<TCalcFailure>(&outcome);
    return failure == nullptr ? std::string_view() : FailureReason(failure->Kind);
}

} // namespace

namespace {

struct TReadRow {
    std::vector<std::string> Cells;
    long Line = 0;
};

// The decimal symbol the table's first rows use, read ahead into `ahead`
// until a row says it or kDecimalLookaheadRows are read; `regional` when
// none says or one says both. `more`: the table goes on after `ahead`.
std::string TableDecimalSymbol(TCsvReader &reader, const TColumnMap &columns,
                               const std::string &regional, std::vector<TReadRow> &ahead,
                               bool &more) {
    TDecimalEvidence evidence = TDecimalEvidence::None;
    while (evidence == TDecimalEvidence::None && ahead.size() < kDecimalLookaheadRows) {
        more = reader.Next();
        if (!more)
            break;
        const std::span<const std::string> cells = reader.Cells();
        ahead.push_back({std::vector<std::string>(cells.begin(), cells.end()), reader.Line()});
        evidence = DecimalEvidenceOf(ahead.back().Cells, columns);
    }
    switch (evidence) {
    case TDecimalEvidence::Comma:
        return ",";
    case TDecimalEvidence::Point:
        return ".";
    case TDecimalEvidence::None:
    case TDecimalEvidence::Ambiguous:
        break;
    }
    return regional;
}

} // namespace

void RunBatch(TByteSource &input, int outputFd, const TBatchSettings &settings,
              TRowSheets *sheets) {
    TCsvReader reader(input, settings.Delimiter);
    if (!reader.Next())
        throw TInputError("line 1: the table is empty; its first row must name the columns");
    const TColumnMap columns(reader.Cells(), reader.Line());

    TCsvWriter writer(outputFd, reader.Delimiter(), reader.LineBreak());
    // A spreadsheet that marked its export as Unicode expects the mark back;
    // one that wrote Windows-1251 reads UTF-8 only after a mark.
    if (reader.HadByteOrderMark() || settings.ByteOrderMark)
        writer.Raw(kByteOrderMark);
    else
        writer.RawBeforeFirstFlush(
            kByteOrderMark, [&reader] { return reader.ReadWindows1251(); },
            settings.OutputTakesLateMark);
    const std::span<const std::string> header = reader.Cells();
    const std::optional<std::size_t> idColumn = IdColumn(header);
    const TParticularColumns particularColumns(header);
    WriteCarried(columns, header, settings.RawCarried, writer);
    WriteOutcomeHeader(writer);
    writer.Cell("warnings");
    writer.Cell("reason");
    if (settings.Select)
        WriteSelectionHeader(writer);
    if (sheets != nullptr)
        writer.Cell("sheet");
    writer.EndRow();

    std::vector<TReadRow> ahead;
    bool more = true;
    const std::string decimalSymbol =
        !settings.DecimalSymbol.empty()
            ? settings.DecimalSymbol
            : TableDecimalSymbol(reader, columns, settings.RegionalDecimalSymbol, ahead, more);

    // A list the same as the standard one is the standard catalogue.
    const bool standardCatalogue = std::ranges::equal(settings.Sections, StandardSections());
    // In the order every row's selection tries them, sorted once here.
    std::vector<TSection> sections(settings.Sections.begin(), settings.Sections.end());
    SortLightestFirst(sections);
    // A row shows only its selection's proposal, counts and closest section.
    TSelectionOptions selectionOptions = settings.SelectionOptions;
    selectionOptions.Detail = TSelectionDetail::Proposal;
    TRafterRequest request;
    request.DecimalSymbol = decimalSymbol;
    TRecordingReportBox box;
    TPrintedQuantities printed;
    const auto writeRow = [&](std::span<const std::string> row, long line) {
        WriteCarried(columns, row, settings.RawCarried, writer);
        bool isRequest = false;
        std::optional<TCalculation> record; // the row's sheet is written
        std::string sheet;                  // its file name
        if (row.size() != columns.ColumnCount()) {
            WriteInvalidRow("line " + std::to_string(line) + ": " + std::to_string(row.size()) +
                                " cells where the header has " +
                                std::to_string(columns.ColumnCount()),
                            writer);
            writer.Cell("");
            writer.Cell("");
        } else if (const auto reason = columns.Fill(row, line, request)) {
            WriteInvalidRow(*reason, writer);
            writer.Cell("");
            writer.Cell("");
        } else {
            const TCalculationOutcome outcome = Calculate(request);
            ReportOutcome(outcome, request.DecimalSymbol, box, &printed);
            if (const auto *calculation = std::get_if<TCalculation>(&outcome);
                calculation != nullptr && sheets != nullptr) {
                record = *calculation;
                sheet = sheets->NameFor(idColumn ? std::string_view(row[*idColumn]) : "", line);
            }
            WriteOutcome(outcome, box, printed, writer);
            writer.Cell(WarningsCell(outcome, decimalSymbol));
            writer.Cell(ReasonCell(outcome));
            isRequest = true;
        }
        std::optional<TRafterRequest> proposed; // the sheet's request, when a section passes
        std::optional<TSheetSelection> note;    // how the sheet's section was chosen
        if (settings.Select) {
            if (isRequest) {
                const TSelectionOutcome outcome =
                    SelectSection(request, sections, selectionOptions);
                WriteSelection(outcome, decimalSymbol, writer);
                const auto *selection = std::get_if<TSelection>(&outcome);
                if (record && selection != nullptr) {
                    note = SheetSelectionOf(*selection, standardCatalogue, request, record->Result,
                                            settings.SelectionOptions);
                    if (!selection->Passing.empty()) {
                        const TCandidate &proposal = selection->Passing.front();
                        proposed = WithSection(request, proposal.Section);
                        record = proposal.Calculation();
                    }
                }
            } else {
                WriteNoSelection(writer);
            }
        }
        if (sheets != nullptr)
            writer.Cell(sheet);
        writer.EndRow();
        if (record) {
            writer.Flush();
            sheets->Write(proposed ? *proposed : request, *record,
                          particularColumns.Of(row, settings.Particulars), sheet, line,
                          note ? &*note : nullptr);
        }
    };
    for (const TReadRow &row : ahead)
        writeRow(row.Cells, row.Line);
    ahead.clear();
    while (more && reader.Next())
        writeRow(reader.Cells(), reader.Line());
    writer.Finish();
}

TBatchEnd RunBatchToEnd(TByteSource &input, int outputFd, const TBatchSettings &settings,
                        std::string_view inputName, TRowSheets *sheets) {
    try {
        RunBatch(input, outputFd, settings, sheets);
        return {};
    } catch (const TInputError &error) {
        return {kExitUnreadableInput, ShownText(std::string(inputName) + ": " + error.what())};
    } catch (const TOutputError &error) {
        return {kExitUnwritableOutput, ShownText(error.what())};
    } catch (const std::bad_alloc &) {
        return {kExitOutOfMemory, std::string(kOutOfMemoryMessage)};
    }
}

} // namespace kalvera::batch
