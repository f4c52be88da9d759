// A selection candidate's figures and marks as the section dialog, the
// browser page, the batch tool's selection columns and the sheet show them,
// with the user's decimal symbol:
//
//   Section "50 × 175", Area "87,5" (cm2, one decimal), StrengthUse "84,6",
//   DeflectionUse "61,2" (percent, one decimal), Governs "прочность" or "прогиб",
//   Slender "h/b > 4" for 40 × 200 and "" for 50 × 200.
#pragma once

#include "calc/section_selection.h"

#include <string>
#include <string_view>

namespace kalvera {

// The mark of a slender section (calc/slenderness.h), and the line that
// explains it wherever the mark is shown.
inline constexpr std::string_view kSlenderMark = "h/b > 4";
inline constexpr std::string_view kSlenderExplanation =
    "h/b > 4 — высокое узкое сечение: устойчивость сжатой кромки (плоской формы "
    "деформирования) не проверялась, ее нужно проверить отдельно.";

struct TCandidateTexts {
    std::string Section;
    std::string Area;
    std::string StrengthUse;
    std::string DeflectionUse;
    std::string_view Governs;
    std::string_view Slender; // kSlenderMark or empty
};

// "50 × 175": width by height, mm, without the unit.
std::string SectionText(const TSection &section);

// "87,5": the area in cm2 with one decimal.
std::string AreaText(const TSection &section, std::string_view decimalSymbol);

// kSlenderMark for a slender section, empty otherwise.
std::string_view SlenderMark(const TSection &section);

// Only for a candidate that ran.
TCandidateTexts DescribeCandidate(const TCandidate &candidate, std::string_view decimalSymbol);

// The selection's one-line summary as the section dialog and the page show
// it: how many pass and the proposal, or the closest section, or why none
// was tried, followed by the sections whose calculation stopped.
//   "Обе проверки проходят сечения: 49 из 72. Самое легкое, 40 × 200 мм, выделено."
std::string SelectionSummary(const TSelection &selection, int smallestWidth);

// Why a candidate does not pass: "не проходит по прочности", "не проходит по
// прогибу", "не проходит по прочности и прогибу", or, for a candidate whose
// calculation stopped, the reason in Russian ("Деление на ноль при расчете.").
// Empty for a passing candidate.
std::string_view CandidateVerdict(const TCandidate &candidate);

// The list's note on a candidate: "текущее" for the section typed in the
// main window, the verdict, and the slender mark, joined by "; ".
//   "текущее; не проходит по прочности и прогибу; h/b > 4"
std::string CandidateNote(const TCandidate &candidate, bool current);

} // namespace kalvera
