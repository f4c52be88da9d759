#include "report/section_selection.h"

#include "report/number_format.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace kalvera {

namespace {

constexpr Extended kPercent = 100;
constexpr Extended kSquareMillimetresPerSquareCentimetre = 100;

// Lighter first: by area, then the taller section (the stiffer one of equal
// area), then the narrower.
bool ComesBefore(const TSection &a, const TSection &b) {
    if (a.Area() != b.Area())
        return a.Area() < b.Area();
    if (a.H != b.H)
        return a.H > b.H;
    return a.B < b.B;
}

void WriteInteger(std::string &text, std::int32_t value) {
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.assign(digits, written.ptr);
}

Extended LargerUse(const TCandidate &candidate) {
    return std::max(candidate.StrengthUse, candidate.DeflectionUse);
}

bool SameFailure(const TCalcFailure &a, const TCalcFailure &b) {
    return a.Kind == b.Kind && a.Message == b.Message;
}

} // namespace

bool TCandidate::Passes() const {
    const auto *result = std::get_if<TRafterResult>(&Outcome);
    return result != nullptr && result->StrengthOk && result->DeflectionOk;
}

TGoverningCheck TCandidate::Governs() const {
    return DeflectionUse > StrengthUse ? TGoverningCheck::Deflection : TGoverningCheck::Strength;
}

TSelectionOutcome SelectSection(const TRafterRequest &request, std::span<const TSection> sections) {
    std::vector<TSection> order(sections.begin(), sections.end());
    std::sort(order.begin(), order.end(), ComesBefore);

    TRafterRequest trial = request;
    TSelection selection;
    selection.Tried = order.size();
    std::optional<TCalcFailure> sharedFailure; // while every candidate so far failed alike
    bool anyRan = false;
    for (const TSection &section : order) {
        WriteInteger(trial.Text(TInputField::LEStrB), section.B);
        WriteInteger(trial.Text(TInputField::LEStrH), section.H);
        TCandidate candidate{section, Calculate(trial)};

        // The section texts are always complete whole numbers, so a missing
        // field or a text that is no number lies elsewhere: every candidate
        // would stop at the same place.
        if (const auto *missing = std::get_if<TMissingField>(&candidate.Outcome))
            return *missing;
        if (const auto *failure = std::get_if<TCalcFailure>(&candidate.Outcome)) {
            if (failure->Kind == TFailureKind::ConvertError)
                return *failure;
            if (!anyRan && selection.Failed.empty())
                sharedFailure = *failure;
            else if (sharedFailure && !SameFailure(*sharedFailure, *failure))
                sharedFailure.reset();
            selection.Failed.push_back(std::move(candidate));
            continue;
        }

        anyRan = true;
        {
            // The uses are shown, never judged: the verdicts are the calculation's own.
            const TRafterResult &result = candidate.Result();
            candidate.StrengthUse = Extended(result.Ratio) * kPercent;
            candidate.DeflectionUse = Extended(result.Fmax) / result.Flim * kPercent;
        }
        if (candidate.Passes())
            selection.Passing.push_back(std::move(candidate));
        else if (selection.Passing.empty() &&
                 (!selection.Closest || LargerUse(candidate) < LargerUse(*selection.Closest)))
            selection.Closest = std::move(candidate);
    }

    // A fault that every section meets alike is the request's own, as "Расчет" shows it.
    if (!anyRan && sharedFailure)
        return *sharedFailure;
    if (!selection.Passing.empty())
        selection.Closest.reset();
    return selection;
}

TCandidateTexts DescribeCandidate(const TCandidate &candidate, std::string_view decimalSymbol) {
    TCandidateTexts texts;
    texts.Section =
        std::to_string(candidate.Section.B) + " × " + std::to_string(candidate.Section.H);
    texts.Area =
        FormatFixed(Extended(candidate.Section.Area()) / kSquareMillimetresPerSquareCentimetre, 2,
                    decimalSymbol);
    texts.StrengthUse = FormatFixed(candidate.StrengthUse, 1, decimalSymbol);
    texts.DeflectionUse = FormatFixed(candidate.DeflectionUse, 1, decimalSymbol);
    texts.Governs = candidate.Governs() == TGoverningCheck::Strength ? "прочность" : "прогиб";
    return texts;
}

} // namespace kalvera
