#include "report/selection_texts.h"

#include "calc/extended.h"
#include "report/number_format.h"

namespace kalvera {

namespace {

constexpr Extended kSquareMillimetresPerSquareCentimetre = 100;

} // namespace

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
