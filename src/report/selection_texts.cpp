/*
 * Puts a selection's results into Russian words and printed figures. Small helpers write a
 * section's size, area and slender mark, and the larger texts are built from them, so a section
 * reads the same in a table row, a note and the summary. An empty text means there is nothing to
 * say, and CandidateNote relies on this to leave parts out.
 */
#include "report/selection_texts.h"

#include "calc/extended.h"
#include "calc/slenderness.h"
#include "report/failure_reason.h"
#include "report/number_format.h"

#include <cstddef>
#include <string>

namespace kalvera {

namespace {

constexpr Extended kSquareMillimetresPerSquareCentimetre = 100;

} // namespace

std::string SectionText(const TSection &section) {
    return std::to_string(section.B) + " × " + std::to_string(section.H);
}

// The area becomes Extended before the division, which keeps the fraction: 50 × 175 gives 8750 /
// 100 = 87.5, where whole-number division would give 87.
std::string AreaText(const TSection &section, std::string_view decimalSymbol) {
    return FormatFixed(Extended(section.Area()) / kSquareMillimetresPerSquareCentimetre, 1,
                       decimalSymbol);
}

std::string_view SlenderMark(const TSection &section) {
    return IsSlender(section) ? kSlenderMark : std::string_view();
}

// Governs and Slender are views of constant literals, so the returned texts do not depend on the
// candidate's lifetime.
TCandidateTexts DescribeCandidate(const TCandidate &candidate, std::string_view decimalSymbol) {
    TCandidateTexts texts;
    texts.Section = SectionText(candidate.Section);
    texts.Area = AreaText(candidate.Section, decimalSymbol);
    texts.StrengthUse = FormatFixed(candidate.StrengthUse, 1, decimalSymbol);
    texts.DeflectionUse = FormatFixed(candidate.DeflectionUse, 1, decimalSymbol);
    texts.Governs = candidate.Governs() == TGoverningCheck::Strength ? "прочность" : "прогиб";
    texts.Slender = SlenderMark(candidate.Section);
    return texts;
}

// A stopped calculation is answered first with its own reason; the checks are consulted only for
// the other outcomes.
std::string_view CandidateVerdict(const TCandidate &candidate) {
    if (const auto *failure = std::get_if<TCalcFailure>(&candidate.Outcome))
        return FailureReason(failure->Kind);
    switch (candidate.FailedChecks()) {
    case TFailedChecks::None:
        return {};
    case TFailedChecks::Strength:
        return "не проходит по прочности";
    case TFailedChecks::Deflection:
        return "не проходит по прогибу";
    // Leaves the switch for the last return, which also gives the function a result after the
    // switch.
    case TFailedChecks::Both:
        break;
    }
    return "не проходит по прочности и прогибу";
}

// The branches go from best to worst: something passes, something at least ran, nothing was tried,
// everything tried failed. smallestWidth matters only for the empty list. The count shown is
// PassingCount, not the size of Passing, which is needed here only for its first element.
std::string SelectionSummary(const TSelection &selection, int smallestWidth) {
    std::string text;
    if (!selection.Passing.empty()) {
        text = "Обе проверки проходят сечения: " + std::to_string(selection.PassingCount) + " из " +
               std::to_string(selection.Tried) + ". Самое легкое, " +
               SectionText(selection.Passing.front().Section) + " мм, выделено.";
    } else if (selection.Closest) {
        text = "Ни одно сечение не проходит обе проверки. Ближе всего подходит " +
               SectionText(selection.Closest->Section) + " мм.";
    } else if (selection.Tried == 0) {
        text =
            "Нет стандартных сечений толщиной не менее " + std::to_string(smallestWidth) + " мм.";
    } else {
        text = "Ни одно сечение не удалось рассчитать.";
    }
    // When no candidate ran, the text above already says that none could be calculated, so the
    // failed sections are named only beside a passing or closest one.
    if (!selection.Failed.empty() && (!selection.Passing.empty() || selection.Closest)) {
        text += " Не удалось рассчитать: ";
        for (std::size_t i = 0; i < selection.Failed.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += SectionText(selection.Failed[i].Section);
        }
        text += ".";
    }
    return text;
}

std::string CandidateNote(const TCandidate &candidate, bool current) {
    std::string note;
    // The separator goes in only before a non-empty part that follows another. A current 40 × 200
    // section that passes gives "текущее; h/b > 4", with no gap for the empty verdict.
    const auto add = [&note](std::string_view part) {
        if (part.empty())
            return;
        if (!note.empty())
            note += "; ";
        note += part;
    };
    if (current)
        add("текущее");
    add(CandidateVerdict(candidate));
    add(SlenderMark(candidate.Section));
    return note;
}

} // namespace kalvera
