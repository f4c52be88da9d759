// Fuzzes section selection against the calculation run one section at a
// time: the input bytes make a request as in fuzz_request.cpp, and the first
// line names the width and height texts the selection must ignore. For a
// short list of sections (one that always faults among them):
//   - a request fault is what "Расчет" gives with any listed section typed in;
//   - every passing section passes when typed in, with the very same bits,
//     and every listed section that passes when typed in is among them;
//   - a failed candidate fails when typed in, the closest one does not pass;
//   - the floating-point environment is left as it was found.
#include "calc/calculation.h"
#include "calc/section_selection.h"
#include "fuzzed_request.h"
#include "support/same_result.h"

#include <bit>
#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace kalvera;

// 1 x 1 has no whole cubic millimetre of modulus, so its stress divides by zero.
constexpr TSection kSections[] = {{1, 1}, {40, 75}, {50, 150}, {60, 125}, {100, 200}, {250, 250}};

TCalculationOutcome Typed(TRafterRequest request, TSection section) {
    request.Text(TInputField::LEStrB) = std::to_string(section.B);
    request.Text(TInputField::LEStrH) = std::to_string(section.H);
    return Calculate(request);
}

bool Passes(const TCalculationOutcome &outcome) {
    const auto *calculation = std::get_if<TCalculation>(&outcome);
    return calculation != nullptr && calculation->Result.StrengthOk &&
           calculation->Result.DeflectionOk;
}

bool SameFault(const TSelectionOutcome &selected, const TCalculationOutcome &typed) {
    if (const auto *missing = std::get_if<TMissingField>(&selected)) {
        const auto *other = std::get_if<TMissingField>(&typed);
        return other != nullptr && other->Field == missing->Field &&
               other->Message == missing->Message;
    }
    const auto &failure = std::get<TCalcFailure>(selected);
    const auto *other = std::get_if<TCalcFailure>(&typed);
    return other != nullptr && other->Kind == failure.Kind && other->Message == failure.Message;
}

void Check(const TRafterRequest &request, const TSelectionOutcome &outcome) {
    const auto *selection = std::get_if<TSelection>(&outcome);
    if (selection == nullptr) {
        for (const TSection &section : kSections)
            if (!SameFault(outcome, Typed(request, section)))
                std::abort();
        return;
    }
    std::size_t typedPassing = 0;
    for (const TSection &section : kSections)
        typedPassing += Passes(Typed(request, section)) ? 1 : 0;
    if (selection->Passing.size() != typedPassing)
        std::abort();
    for (const TCandidate &candidate : selection->Passing) {
        const TCalculationOutcome typed = Typed(request, candidate.Section);
        if (!Passes(typed) || !SameResult(candidate.Result(), std::get<TCalculation>(typed).Result))
            std::abort();
    }
    for (const TCandidate &candidate : selection->Failed)
        if (!std::holds_alternative<TCalcFailure>(Typed(request, candidate.Section)))
            std::abort();
    if (selection->Closest &&
        (!selection->Passing.empty() || Passes(Typed(request, selection->Closest->Section))))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const TRafterRequest request =
        RequestFrom(std::string_view(reinterpret_cast<const char *>(data), size));
    std::fenv_t before;
    std::fegetenv(&before);
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    const TSelectionOutcome outcome = SelectSection(request, kSections);
    std::fenv_t after;
    std::fegetenv(&after);
    if (std::fetestexcept(FE_ALL_EXCEPT) != flagsBefore ||
        after.__control_word != before.__control_word || after.__mxcsr != before.__mxcsr)
        std::abort();
    Check(request, outcome);
    return 0;
}
