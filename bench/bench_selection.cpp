// Section selection: the whole standard catalogue checked for one request,
// keeping every candidate's calculation (the window's list) or the proposal
// only (the batch tool's table), whose candidates the quick screen decides.
#include "calc/section_selection.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kalvera;

void WholeCatalogue(benchmark::State &state, bool givenLoads, TSelectionDetail detail) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    // In the order a selection tries them, as the batch tool keeps them.
    std::vector<TSection> sections(StandardSections().begin(), StandardSections().end());
    SortLightestFirst(sections);
    const TSelectionOptions options{0, detail};
    for (auto _ : state) {
        TSelectionOutcome outcome = SelectSection(request, sections, options);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["sections"] = static_cast<double>(sections.size());
}

} // namespace

BENCHMARK_CAPTURE(WholeCatalogue, assembled_loads, false, TSelectionDetail::EverySection)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeCatalogue, given_loads, true, TSelectionDetail::EverySection)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeCatalogue, assembled_loads_proposal, false, TSelectionDetail::Proposal)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeCatalogue, given_loads_proposal, true, TSelectionDetail::Proposal)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
