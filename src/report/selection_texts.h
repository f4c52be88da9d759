// A selection candidate's figures as the section table and the batch tool's
// selection columns show them, with the user's decimal symbol:
//
//   Section "50 × 175", Area "87,50" (cm2), StrengthUse "84,6", DeflectionUse "61,2"
//   (percent, one decimal), Governs "прочность" or "прогиб".
#pragma once

#include "calc/section_selection.h"

#include <string>
#include <string_view>

namespace kalvera {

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
