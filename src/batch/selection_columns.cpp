#include "batch/selection_columns.h"

#include "report/selection_texts.h"

#include <string>

namespace kalvera::batch {

namespace {

constexpr std::string_view kSelectionColumns[] = {
    "SelB", "SelH", "SelStrengthUse", "SelDeflectionUse", "SelCount", "SelSlender"};

} // namespace

void WriteSelectionHeader(TCsvWriter &writer) {
    for (std::string_view name : kSelectionColumns)
        writer.Cell(name);
}

void WriteSelection(const TSelectionOutcome &outcome, std::string_view decimalSymbol,
                    TCsvWriter &writer) {
    const auto *selection = std::get_if<TSelection>(&outcome);
    if (selection == nullptr) {
        WriteNoSelection(writer);
        return;
    }
    if (selection->Passing.empty()) {
        for (std::size_t i = 0; i < 4; ++i)
            writer.Cell({});
        writer.Cell("0");
        writer.Cell({});
        return;
    }
    const TCandidate &proposal = selection->Passing.front();
    const TCandidateTexts texts = DescribeCandidate(proposal, decimalSymbol);
    writer.Cell(std::to_string(proposal.Section.B));
    writer.Cell(std::to_string(proposal.Section.H));
    writer.Cell(texts.StrengthUse);
    writer.Cell(texts.DeflectionUse);
    writer.Cell(std::to_string(selection->PassingCount));
    writer.Cell(texts.Slender);
}

void WriteNoSelection(TCsvWriter &writer) {
    for (std::size_t i = 0; i < std::size(kSelectionColumns); ++i)
        writer.Cell({});
}

} // namespace kalvera::batch
