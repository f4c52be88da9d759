#include "report/selection_texts.h"

#include "calc/extended.h"
#include "calc/slenderness.h"
#include "report/failure_reason.h"
#include "report/number_format.h"

namespace kalvera {

namespace {

constexpr Extended kSquareMillimetresPerSquareCentimetre = 100;

} // namespace

std::string SectionText(const TSection &section) {
    return std::to_string(section.B) + " × " + std::to_string(section.H);
}

std::string AreaText(const TSection &section, std::string_view decimalSymbol) {
    return FormatFixed(Extended(section.Area()) / kSquareMillimetresPerSquareCentimetre, 1,
                       decimalSymbol);
}

std::string_view SlenderMark(const TSection &section) {
    return IsSlender(section) ? kSlenderMark : std::string_view();
}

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
    case TFailedChecks::Both:
        break;
    }
    return "не проходит по прочности и прогибу";
}

} // namespace kalvera
