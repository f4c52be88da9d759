#include "calc/section_selection.h"

#include "calc/formed_once.h"

#include <algorithm>
#include <iterator>

namespace kalvera {

namespace {

constexpr Extended kPercent = 100;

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

} // namespace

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

    TSelection selection;
    selection.Tried = order.size();
    // Room for every candidate in either list, so that none is moved twice.
    selection.Passing.reserve(order.size());
    selection.Rejected.reserve(order.size());
    std::optional<TCalcFailure> sharedFailure; // while every candidate so far failed alike
    bool anyRan = false;
    std::optional<std::size_t> closest; // in Rejected, while none passes
    for (const TSection &section : order) {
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
        {
            // The uses are shown, never judged: the verdicts are the calculation's own.
            const TRafterResult &result = candidate.Result();
            candidate.StrengthUse = Extended(result.Ratio) * kPercent;
            candidate.DeflectionUse = Extended(result.Fmax) / result.Flim * kPercent;
        }
        if (candidate.Passes()) {
            selection.Passing.push_back(std::move(candidate));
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
    if (selection.Passing.empty() && closest)
        selection.Closest = selection.Rejected[*closest];
    return selection;
}

} // namespace kalvera
