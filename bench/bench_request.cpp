// One whole press of "Расчет": check, convert, assemble the loads, analyse
// the rafter and write the ten report lines, as every front end does it.
#include "calc/calculation.h"
#include "report/calculation_warnings.h"
#include "report/number_format.h"
#include "report/recording_report_box.h"
#include "report/report.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvera;

void WholeRequest(benchmark::State &state, bool givenLoads) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    TRecordingReportBox box;
    for (auto _ : state) {
        TCalculationOutcome outcome = Calculate(request);
        ReportOutcome(outcome, request.DecimalSymbol, box);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(box.Lines().data());
    }
}

// What the browser page's binding computes for one press of "Расчет": the
// whole request and the calculation's warnings (the default request has
// two, an uplift under snow on span A only among them).
void WholeRequestAndWarnings(benchmark::State &state) {
    const TRafterRequest request = DefaultRequest(",");
    TRecordingReportBox box;
    for (auto _ : state) {
        TCalculationOutcome outcome = Calculate(request);
        ReportOutcome(outcome, request.DecimalSymbol, box);
        std::vector<std::string> warnings =
            CalculationWarnings(std::get<TCalculation>(outcome), request.DecimalSymbol);
        benchmark::DoNotOptimize(warnings.data());
        benchmark::DoNotOptimize(box.Lines().data());
    }
}

void ReportOnly(benchmark::State &state) {
    TRecordingReportBox box;
    const TCalculationOutcome outcome = Calculate(DefaultRequest(","));
    const TRafterResult &result = std::get<TCalculation>(outcome).Result;
    for (auto _ : state) {
        WriteReport(result, ",", box);
        benchmark::DoNotOptimize(box.Lines().data());
    }
}

void FormatNumber(benchmark::State &state, Extended value) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFixed(value, 1, ","));
}

} // namespace

BENCHMARK_CAPTURE(WholeRequest, assembled_loads, false);
BENCHMARK_CAPTURE(WholeRequest, given_loads, true);
BENCHMARK(WholeRequestAndWarnings);
BENCHMARK(ReportOnly);
// The default capacity, 194.99999284744262695, and a value far from the report's range.
BENCHMARK_CAPTURE(FormatNumber, usual_range, Extended::FromBits(0x4006, 0xC2FFFF8800000000));
BENCHMARK_CAPTURE(FormatNumber, far_range, Extended::FromBits(0x3F9B, 0xA2425FF75E14FC32));
BENCHMARK_MAIN();
