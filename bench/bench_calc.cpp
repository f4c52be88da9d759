// The calculation core for the default form: check, convert, assemble the
// loads and analyse the rafter, as one press of "Расчет" does before the
// report is written.
#include "calc/analysis.h"
#include "calc/text_number.h"

#include <benchmark/benchmark.h>

#include <string>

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

// Any paste must convert in time linear in its length: digits, blanks and a
// long fraction of zeros as a text of `state.range(0)` bytes.
void ReadLongText(benchmark::State &state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = "  1," + std::string(length, '0') + "7e-3  ";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRealText(text, ","));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(CoreRequest, assembled_loads, false);
BENCHMARK_CAPTURE(CoreRequest, given_loads, true);
BENCHMARK(ReadNumber);
BENCHMARK(ReadLongText)->RangeMultiplier(8)->Range(1 << 8, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
