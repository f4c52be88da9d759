// The calculation core for the default form: check, convert, assemble the
// loads and analyse the rafter, as one press of "Расчет" does before the
// report is written.
#include "analysis.h"
#include "text_number.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvera;

void CoreRequest(benchmark::State &state, bool givenLoads) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckRequest(request));
        TRafterInput input = ReadRafterInput(request);
        const TRafterLoads loads = AssembleLoads(input);
        TRafterResult result = AnalyseRafter(request, input, loads);
        benchmark::DoNotOptimize(result);
    }
}

void ReadNumber(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRealText("1200,5", ","));
}

} // namespace

BENCHMARK_CAPTURE(CoreRequest, assembled_loads, false);
BENCHMARK_CAPTURE(CoreRequest, given_loads, true);
BENCHMARK(ReadNumber);
BENCHMARK_MAIN();
