// One whole press of "Расчет": check, convert, assemble the loads, analyse
// the rafter and write the ten report lines, as RunCalculation does it.
#include "report/calculation.h"
#include "report/number_format.h"
#include "report/recording_report_box.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvera;

void WholeRequest(benchmark::State &state, bool givenLoads) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    TRecordingReportBox box;
    for (auto _ : state) {
        TCalculationOutcome outcome = RunCalculation(request, box);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(box.Lines().data());
    }
}

void ReportOnly(benchmark::State &state) {
    TRecordingReportBox box;
    const TCalculationOutcome outcome = RunCalculation(DefaultRequest(","), box);
    const TRafterResult &result = std::get<TRafterResult>(outcome);
    for (auto _ : state) {
        WriteReport(result, ",", box);
        benchmark::DoNotOptimize(box.Lines().data());
    }
}

void FormatNumber(benchmark::State &state, long double value) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFixed(value, 1, ","));
}

} // namespace

BENCHMARK_CAPTURE(WholeRequest, assembled_loads, false);
BENCHMARK_CAPTURE(WholeRequest, given_loads, true);
BENCHMARK(ReportOnly);
BENCHMARK_CAPTURE(FormatNumber, usual_range, 194.99999284744262695L);
BENCHMARK_CAPTURE(FormatNumber, far_range, 1e-30L);
BENCHMARK_MAIN();
