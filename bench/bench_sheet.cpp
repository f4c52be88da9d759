// One calculation sheet: the model built from a recorded calculation, and the
// whole sheet drawn and written as a one-page PDF by the library the window
// and kalvera-batch load (goal: under 30 ms).
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_loader.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using namespace kalvera;

TSheet WorkedSheet(bool givenLoads, TCalculation *kept = nullptr) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    const TCalculationOutcome outcome = Calculate(request);
    const TCalculation &record = std::get<TCalculation>(outcome);
    if (kept != nullptr)
        *kept = record;
    return BuildSheet(request, record, {2026, 12, 13, 1, 0});
}

void SheetModel(benchmark::State &state) {
    TRafterRequest request = DefaultRequest(",");
    TCalculation record;
    WorkedSheet(false, &record);
    for (auto _ : state) {
        TSheet sheet = BuildSheet(request, record, {2026, 12, 13, 1, 0});
        benchmark::DoNotOptimize(sheet.Sections.data());
    }
}
BENCHMARK(SheetModel);

void SheetPdf(benchmark::State &state) {
    std::string error;
    auto *begin =
        LoadSheetEntry<TBeginDrawing>(KALVERA_SHEET_LIBRARY, "KalveraBeginDrawing", error);
    auto *end = LoadSheetEntry<TEndDrawing>(KALVERA_SHEET_LIBRARY, "KalveraEndDrawing", error);
    auto *write =
        LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteSheetPdf", error);
    if (begin == nullptr || end == nullptr || write == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    void *drawing = begin("bench_sheet");
    const TSheet sheet = WorkedSheet(state.range(0) != 0);
    const std::string path = "/tmp/kalvera-bench-sheet-" + std::to_string(getpid()) + ".pdf";
    // The first sheet loads the fonts; the measured ones find them ready.
    TSheetSaveFailure failure;
    if (!write(sheet, path.c_str(), failure))
        state.SkipWithError(failure.Error.message().c_str());
    for (auto _ : state) {
        if (!write(sheet, path.c_str(), failure)) {
            state.SkipWithError(failure.Error.message().c_str());
            break;
        }
    }
    std::remove(path.c_str());
    end(drawing);
}
BENCHMARK(SheetPdf)->Arg(0)->Arg(1)->ArgName("givenLoads")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
