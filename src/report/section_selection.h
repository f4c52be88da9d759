// Section selection: which rafter sections of a list pass both checks for a
// request, lightest first.
//
// Every candidate goes through Calculate, the very calculation "Расчет"
// runs, with the width and height texts replaced by the candidate's sizes
// and every other input, the grade and the load mode as they stand. In the
// assembled-loads mode the candidate's own weight therefore enters its loads.
// The request's own width and height texts are never read.
#pragma once

#include "calc/extended.h"
#include "report/calculation.h"
#include "report/section_catalogue.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalvera {

enum class TGoverningCheck {
    Strength,   // sigma / fmd is the larger use
    Deflection, // f / f_lim is the larger use
};

struct TCandidate {
    TSection Section;
    // The outcome of the candidate's calculation: a TRafterResult, or the
    // TCalcFailure that stopped it (an overflow, say). Never TMissingField.
    TCalculationOutcome Outcome;
    Extended StrengthUse = 0;   // sigma / fmd, percent; 0 for a failed candidate
    Extended DeflectionUse = 0; // f / f_lim, percent; 0 for a failed candidate

    bool Ran() const { return std::holds_alternative<TRafterResult>(Outcome); }
    // Both checks pass. False for a failed candidate.
    bool Passes() const;
    // Only for a candidate that ran.
    const TRafterResult &Result() const { return std::get<TRafterResult>(Outcome); }
    // The check with the larger use; strength on a tie.
    TGoverningCheck Governs() const;
};

struct TSelection {
    // Every candidate that passes, by area, then by the larger height, then by
    // the smaller width. The first one is the proposal.
    std::vector<TCandidate> Passing;
    // When none passes: the candidate that ran whose larger use is least
    // (ties in the order above); none when no candidate ran at all.
    std::optional<TCandidate> Closest;
    // Candidates whose calculation failed while others ran, in the order above.
    std::vector<TCandidate> Failed;
    // How many sections were tried: all of the list.
    std::size_t Tried = 0;
};

// TMissingField or TCalcFailure: the message "Расчет" gives for the request
// whatever section it names, checked in the same order (a missing field,
// a text that is no number, spans or a pitch that fault for every section).
using TSelectionOutcome = std::variant<TMissingField, TCalcFailure, TSelection>;

// `sections` must not be empty; StandardSections() is the usual list.
TSelectionOutcome SelectSection(const TRafterRequest &request, std::span<const TSection> sections);

// A candidate's figures as the section table shows them, with the user's
// decimal symbol:
//   Section "50 × 175", Area "87,50" (cm2), StrengthUse "84,6", DeflectionUse "61,2"
//   (percent, one decimal), Governs "прочность" or "прогиб".
struct TCandidateTexts {
    std::string Section;
    std::string Area;
    std::string StrengthUse;
    std::string DeflectionUse;
    std::string_view Governs;
};

// Only for a candidate that ran.
TCandidateTexts DescribeCandidate(const TCandidate &candidate, std::string_view decimalSymbol);

} // namespace kalvera
