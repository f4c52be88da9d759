// Section selection: the whole standard catalogue checked for one request,
// every candidate through the calculation "Расчет" runs.
#include "calc/section_selection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvera;

void WholeCatalogue(benchmark::State &state, bool givenLoads) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    for (auto _ : state) {
        TSelectionOutcome outcome = SelectSection(request, StandardSections());
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["sections"] = static_cast<double>(StandardSections().size());
}

} // namespace

BENCHMARK_CAPTURE(WholeCatalogue, assembled_loads, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeCatalogue, given_loads, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
