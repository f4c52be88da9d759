#include "calc/section_selection.h"

#include "calc/formed_once.h"
#include "calc/rough_number.h"
#include "calc/section_screen.h"

#include <algorithm>
#include <iterator>

namespace kalvera {

namespace {

constexpr Extended kPercent = 100;
// An exact use taken into TRough is truncated by at most 2^-30 of itself;
// widened by 2^-28 it is certainly not below the use.
constexpr int kUseConversionShift = 28;

// Lighter first: by area, then the taller section (the stiffer one of equal
// area), then the narrower.
bool ComesBefore(const TSection &a, const TSection &b) {
    if (a.Area() != b.Area())
        return a.Area() < b.Area();
    if (a.H != b.H)
        return a.H > b.H;
    return a.B < b.B;
}

Extended LargerUse(const TCandidate &candidate) {
    return std::max(candidate.StrengthUse, candidate.DeflectionUse);
}

bool SameFailure(const TCalcFailure &a, const TCalcFailure &b) {
    return a.Kind == b.Kind && a.Message == b.Message;
}

// What every candidate shares: the loads its section does not change and,
// in the given-loads mode, where no load depends on the section, the beam's
// actions too; the steps that depend on the spans and the pitch alone are
// formed once, when the first candidate reaches them.
struct TSharedSteps {
    TRafterLoads Loads;
    std::optional<TRafterResult> Beam;
    TFormedOnce<TBeamGeometry> Geometry;
    TFormedOnce<TSpanTerms> SpanTerms;
};

// The steps of Calculate after the conversion, for one candidate section, in
// Calculate's order but for the rafter's self-weight, which comes after the
// roof loads here: for a section of whole millimetres it cannot fault (at
// most (2^31 mm)^2 x 600 kg/m3 over a cosine of at least 2^-70, some 10^36,
// below the float range), so the first fault is the same either way.
// The outcome is formed in the candidate itself, which is then moved once
// into its list: a calculation is a few hundred bytes and a selection makes
// one for every section.
void CalculateSection(const TRafterInput &input, TSharedSteps &shared, TCandidate &candidate) {
    TCalculation &calculation =
        candidate.Outcome.emplace<TCalculation>(TCalculation{input, shared.Loads, {}});
    try {
        UseSection(calculation.Input, candidate.Section);
        if (!input.GivenLoads) {
            calculation.Loads.GStr = RafterSelfWeight(calculation.Input, calculation.Loads.CosA);
            AddTotals(calculation.Loads);
        }
        calculation.Result =
            shared.Beam ? *shared.Beam : AnalyseBeam(calculation.Loads, shared.Geometry.Get([&] {
                return BeamGeometry(input, shared.Loads.CosA);
            }));
        CheckSection(calculation.Input, calculation.Result, shared.SpanTerms);
    } catch (const ECalcError &error) {
        candidate.Outcome.emplace<TCalcFailure>(TCalcFailure{error.Kind(), error.Message()});
    }
}

// The uses of a candidate that ran, percent. They are shown, never judged:
// the verdicts are the calculation's own.
void SetUses(TCandidate &candidate) {
    const TRafterResult &result = candidate.Result();
    candidate.StrengthUse = Extended(result.Ratio) * kPercent;
    candidate.DeflectionUse = Extended(result.Fmax) / result.Flim * kPercent;
}

// A candidate that fails, with its place in the order, kept while none passes.
struct TCalculatedRejection {
    std::size_t Index;
    TCandidate Candidate;
};
struct TScreenedRejection {
    std::size_t Index;
    TRough LeastUse;
    TRough MostUse;
};

// What the screen needs of the shared steps, formed now; none when forming
// them faults, and every candidate is then calculated and meets the fault in
// its own steps.
std::optional<TScreenShared> ScreenOf(const TRafterInput &input, TSharedSteps &shared) {
    try {
        const TBeamGeometry *geometry = nullptr;
        float la = 0;
        float lb = 0;
        if (shared.Beam) {
            la = shared.Beam->LA;
            lb = shared.Beam->LB;
        } else {
            geometry = &shared.Geometry.Get([&] { return BeamGeometry(input, shared.Loads.CosA); });
            la = geometry->LA;
            lb = geometry->LB;
        }
        const TSpanTerms &span = shared.SpanTerms.Get([&] { return SpanTerms(la, lb); });
        return PrepareScreen(input, shared.Loads, geometry, shared.Beam ? &*shared.Beam : nullptr,
                             span);
    } catch (const ECalcError &) {
        return std::nullopt;
    }
}

// Certainly above zero, TRough's own error included.
bool Positive(TRough x) {
    return !x.IsZero() && !x.IsNegative();
}

// The candidate whose larger use is least, the earlier on a tie, when none
// passes: the one the scan over every candidate finds. A screened candidate
// whose least possible use is above another's greatest cannot be it; the
// others are calculated, and the scan runs over the calculated ones in order.
std::optional<TCandidate> ClosestOf(const TRafterInput &input, TSharedSteps &shared,
                                    const std::vector<TSection> &order,
                                    std::vector<TCalculatedRejection> &calculated,
                                    const std::vector<TScreenedRejection> &screened) {
    std::optional<TRough> leastGreatest;
    const auto consider = [&leastGreatest](TRough greatest) {
        if (!leastGreatest || Positive(*leastGreatest - greatest))
            leastGreatest = greatest;
    };
    for (const TCalculatedRejection &rejection : calculated) {
        // The exact use, moved up past the conversion's truncation.
        const TRough use = TRough::Of(LargerUse(rejection.Candidate));
        consider(use.IsNegative() ? use.Narrowed(kUseConversionShift)
                                  : use.Widened(kUseConversionShift));
    }
    for (const TScreenedRejection &rejection : screened)
        consider(rejection.MostUse);
    for (const TScreenedRejection &rejection : screened) {
        if (Positive(rejection.LeastUse - *leastGreatest))
            continue;
        TCandidate candidate{order[rejection.Index], TCalcFailure{}};
        CalculateSection(input, shared, candidate);
        if (!candidate.Ran())
            continue; // never: a screened verdict is given only where nothing faults
        SetUses(candidate);
        calculated.push_back({rejection.Index, std::move(candidate)});
    }
    std::sort(calculated.begin(), calculated.end(),
              [](const TCalculatedRejection &a, const TCalculatedRejection &b) {
                  return a.Index < b.Index;
              });
    const TCandidate *closest = nullptr;
    for (const TCalculatedRejection &rejection : calculated) {
        if (closest == nullptr || LargerUse(rejection.Candidate) < LargerUse(*closest))
            closest = &rejection.Candidate;
    }
    if (closest == nullptr)
        return std::nullopt;
    return *closest;
}

} // namespace

void SortLightestFirst(std::vector<TSection> &sections) {
    std::sort(sections.begin(), sections.end(), ComesBefore);
}

bool TCandidate::Passes() const {
    const auto *calculation = std::get_if<TCalculation>(&Outcome);
    return calculation != nullptr && calculation->Result.StrengthOk &&
           calculation->Result.DeflectionOk;
}

TGoverningCheck TCandidate::Governs() const {
    return DeflectionUse > StrengthUse ? TGoverningCheck::Deflection : TGoverningCheck::Strength;
}

TFailedChecks TCandidate::FailedChecks() const {
    const TRafterResult &result = Result();
    if (result.StrengthOk)
        return result.DeflectionOk ? TFailedChecks::None : TFailedChecks::Deflection;
    return result.DeflectionOk ? TFailedChecks::Strength : TFailedChecks::Both;
}

TSelectionOutcome SelectSection(const TRafterRequest &request, std::span<const TSection> sections,
                                const TSelectionOptions &options) {
    std::vector<TSection> order;
    order.reserve(sections.size());
    std::copy_if(sections.begin(), sections.end(), std::back_inserter(order),
                 [&](const TSection &section) { return section.B >= options.SmallestWidth; });
    // A list already in this order, as a caller selecting for many requests
    // keeps it (SortLightestFirst), is only checked.
    if (!std::is_sorted(order.begin(), order.end(), ComesBefore))
        std::sort(order.begin(), order.end(), ComesBefore);

    // A missing field, a text that is no number or a pitch without a
    // meaningful cosine stops every candidate alike, as "Расчет" shows it.
    if (std::optional<TMissingField> missing = CheckRequest(request, TSectionSource::Supplied))
        return *missing;
    // So does a fault in what no section changes, which every candidate
    // would meet alike.
    TRafterInput input;
    TSharedSteps shared;
    try {
        input = ReadRafterInput(request, TSectionSource::Supplied);
        const TPitchFactors pitch = AssemblePitchFactors(input);
        if (input.GivenLoads) {
            shared.Loads = AssembleLoads(input, pitch);
            shared.Beam = AnalyseBeam(input, shared.Loads);
        } else {
            AddRoofLoads(input, pitch, shared.Loads);
        }
    } catch (const ECalcError &error) {
        return TCalcFailure{error.Kind(), error.Message()};
    }

    const std::optional<TScreenShared> screen =
        options.Detail == TSelectionDetail::Proposal ? ScreenOf(input, shared) : std::nullopt;
    const bool keepEvery = options.Detail == TSelectionDetail::EverySection;

    TSelection selection;
    selection.Tried = order.size();
    // Room for every candidate in either list, so that none is moved twice.
    if (keepEvery) {
        selection.Passing.reserve(order.size());
        selection.Rejected.reserve(order.size());
    }
    std::optional<TCalcFailure> sharedFailure; // while every candidate so far failed alike
    bool anyRan = false;
    std::optional<std::size_t> closest; // in Rejected, while none passes
    // Keeping the proposal only: the candidates that fail, calculated and
    // screened, from which the closest is found when none passes.
    std::vector<TCalculatedRejection> calculatedRejected;
    std::vector<TScreenedRejection> screenedRejected;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const TSection &section = order[index];
        if (screen) {
            const TScreenOutcome quick = ScreenSection(*screen, section);
            // The proposal itself is calculated, for its figures.
            if (quick.Verdict == TScreenVerdict::Passes && selection.PassingCount > 0) {
                anyRan = true;
                ++selection.PassingCount;
                continue;
            }
            if (quick.Verdict == TScreenVerdict::Fails) {
                anyRan = true;
                ++selection.RejectedCount;
                if (selection.PassingCount == 0) {
                    const TUseBounds uses = FailedUses(quick);
                    screenedRejected.push_back({index, uses.Least, uses.Most});
                }
                continue;
            }
        }
        TCandidate candidate{section, TCalcFailure{}};
        CalculateSection(input, shared, candidate);
        if (const auto *failure = std::get_if<TCalcFailure>(&candidate.Outcome)) {
            if (!anyRan && selection.Failed.empty())
                sharedFailure = *failure;
            else if (sharedFailure && !SameFailure(*sharedFailure, *failure))
                sharedFailure.reset();
            selection.Failed.push_back(std::move(candidate));
            continue;
        }

        anyRan = true;
        SetUses(candidate);
        if (candidate.Passes()) {
            if (keepEvery || selection.PassingCount == 0)
                selection.Passing.push_back(std::move(candidate));
            ++selection.PassingCount;
            continue;
        }
        ++selection.RejectedCount;
        if (!keepEvery) {
            if (selection.PassingCount == 0)
                calculatedRejected.push_back({index, std::move(candidate)});
            continue;
        }
        if (selection.Passing.empty() &&
            (!closest || LargerUse(candidate) < LargerUse(selection.Rejected[*closest])))
            closest = selection.Rejected.size();
        selection.Rejected.push_back(std::move(candidate));
    }

    // A fault that every section meets alike is the request's own, as "Расчет" shows it.
    if (!anyRan && sharedFailure)
        return *sharedFailure;
    if (selection.PassingCount == 0) {
        if (keepEvery && closest)
            selection.Closest = selection.Rejected[*closest];
        else if (!keepEvery)
            selection.Closest =
                ClosestOf(input, shared, order, calculatedRejected, screenedRejected);
    }
    return selection;
}

} // namespace kalvera
