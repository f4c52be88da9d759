// Section selection: which rafter sections of a list pass both checks for a
// request, lightest first.
//
// The request is checked and its texts converted once, with the section
// supplied; then every candidate runs the steps of Calculate from the
// converted input with its own width and height, the grade and the load
// mode as they stand, so that each gets the very bits "Расчет" gives the
// request with the candidate's sizes typed in. In the assembled-loads mode
// the candidate's own weight enters its loads. The request's own width and
// height texts are never read.
//
// Every section tried comes back: the passing ones, the ones that ran but
// fail a check and the ones whose calculation faulted, so that a window can
// show the whole list and why each one that does not pass fails.
#pragma once

#include "calc/calculation.h"
#include "calc/extended.h"
#include "calc/section_catalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace kalvera {

enum class TGoverningCheck {
    Strength,   // sigma / fmd is the larger use
    Deflection, // f / f_lim is the larger use
};

// Which of the two checks a candidate that ran fails.
enum class TFailedChecks {
    None,
    Strength,
    Deflection,
    Both,
};

struct TCandidate {
    TSection Section;
    // The candidate's calculation, or the arithmetic fault that stopped it
    // (an overflow, say).
    std::variant<TCalcFailure, TCalculation> Outcome;
    Extended StrengthUse = 0;   // sigma / fmd, percent; 0 for a failed candidate
    Extended DeflectionUse = 0; // f / f_lim, percent; 0 for a failed candidate

    bool Ran() const { return std::holds_alternative<TCalculation>(Outcome); }
    // Both checks pass. False for a failed candidate.
    bool Passes() const;
    // Only for a candidate that ran.
    const TCalculation &Calculation() const { return std::get<TCalculation>(Outcome); }
    const TRafterResult &Result() const { return Calculation().Result; }
    // The check with the larger use; strength on a tie.
    TGoverningCheck Governs() const;
    // Only for a candidate that ran.
    TFailedChecks FailedChecks() const;
};

struct TSelection {
    // Every candidate that passes, by area, then by the larger height, then by
    // the smaller width. The first one is the proposal. With
    // TSelectionDetail::Proposal, the proposal alone.
    std::vector<TCandidate> Passing;
    // Every candidate that ran but fails a check, in the order above. With
    // TSelectionDetail::Proposal, none.
    std::vector<TCandidate> Rejected;
    // How many candidates pass and how many ran but fail, whatever is kept.
    std::size_t PassingCount = 0;
    std::size_t RejectedCount = 0;
    // When none passes: the candidate that ran whose larger use is least
    // (ties in the order above), also among Rejected when every section is
    // kept; none when no candidate ran at all.
    std::optional<TCandidate> Closest;
    // Candidates whose calculation failed while others ran, in the order above.
    std::vector<TCandidate> Failed;
    // How many sections were tried: those of the list not thinner than the
    // smallest width asked for; Passing, Rejected and Failed together.
    std::size_t Tried = 0;
};

// What a selection keeps of its candidates.
enum class TSelectionDetail {
    // Every candidate's calculation, for a list that shows them all.
    EverySection,
    // The proposal's calculation, the closest one's when none passes and the
    // failed ones; the others are counted. Most candidates are then decided
    // by a quick screen (section_screen.h) that gives only verdicts the exact
    // calculation would give, so a selection costs a fraction of the time.
    Proposal,
};

struct TSelectionOptions {
    // Sections narrower than this are not tried, mm. The default tries every
    // section; for the standard list 40 (its own smallest) does the same.
    std::int32_t SmallestWidth = 0;
    TSelectionDetail Detail = TSelectionDetail::EverySection;
};

// TMissingField or TCalcFailure: the message "Расчет" gives for the request
// whatever section it names, checked in the same order (a missing field,
// a text that is no number, spans or a pitch that fault for every section).
using TSelectionOutcome = std::variant<TMissingField, TCalcFailure, TSelection>;

// Puts `sections` in the order a selection tries them: by area, then by the
// larger height, then by the smaller width. A selection given a list in this
// order need not sort it; a caller selecting for many requests sorts once.
void SortLightestFirst(std::vector<TSection> &sections);

// StandardSections() is the usual list. When no section is wide enough for
// `options`, the selection tries none (Tried 0) once the request itself has
// been checked.
TSelectionOutcome SelectSection(const TRafterRequest &request, std::span<const TSection> sections,
                                const TSelectionOptions &options = {});

} // namespace kalvera
