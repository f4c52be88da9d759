// One calculation sheet: the model built from a recorded calculation, and the
// whole sheet drawn and written as PDF by the library the window and
// kalvera-batch load (goal: under 30 ms). Beside it, a roof of 50 rafters:
// its booklet (the list and every sheet in one PDF) against its 50 single
// sheets (goal: the booklet within 1.2 times the singles).
#include "calc/calculation.h"
#include "report/booklet.h"
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"
#include "sheet/sheet_loader.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kRoofRafters = 50;

// The 50 rafters of a roof: the default one with spans growing by 10 mm.
std::vector<TBookletElement> Roof() {
    std::vector<TBookletElement> elements;
    for (int i = 0; i < kRoofRafters; ++i) {
        TBookletElement element{"СН-" + std::to_string(i + 1), DefaultRequest(",")};
        element.Request.Text(TInputField::LEA) = std::to_string(3000 + 10 * i);
        elements.push_back(std::move(element));
    }
    return elements;
}

// Both roads from the rafters' requests: the booklet (arg 1) or the singles (arg 0).
void RoofPdf(benchmark::State &state) {
    std::string error;
    auto *begin =
        LoadSheetEntry<TBeginDrawing>(KALVERA_SHEET_LIBRARY, "KalveraBeginDrawing", error);
    auto *end = LoadSheetEntry<TEndDrawing>(KALVERA_SHEET_LIBRARY, "KalveraEndDrawing", error);
    auto *write =
        LoadSheetEntry<TWriteSheetPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteSheetPdf", error);
    auto *writeBooklet =
        LoadSheetEntry<TWriteBookletPdf>(KALVERA_SHEET_LIBRARY, "KalveraWriteBookletPdf", error);
    if (begin == nullptr || end == nullptr || write == nullptr || writeBooklet == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    void *drawing = begin("bench_sheet");
    const std::vector<TBookletElement> roof = Roof();
    const TSheetStamp stamp{2027, 1, 4, 9, 0};
    const std::string path = "/tmp/kalvera-bench-roof-" + std::to_string(getpid()) + ".pdf";
    TSheetSaveFailure failure;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            const TBooklet booklet = BuildBooklet({"Дом", {}, "Иванов", {}}, roof, stamp);
            if (!writeBooklet(booklet.Sheets.data(), booklet.Sheets.size(), path.c_str(),
                              failure)) {
                state.SkipWithError(failure.Error.message().c_str());
                break;
            }
            continue;
        }
        for (const TBookletElement &element : roof) {
            const TCalculationOutcome outcome = Calculate(element.Request);
            const TSheet sheet = BuildSheet(element.Request, std::get<TCalculation>(outcome), stamp,
                                            {"Дом", element.Mark, "Иванов", {}});
            if (!write(sheet, path.c_str(), failure)) {
                state.SkipWithError(failure.Error.message().c_str());
                break;
            }
        }
    }
    std::remove(path.c_str());
    end(drawing);
}
BENCHMARK(RoofPdf)->Arg(0)->Arg(1)->ArgName("booklet")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
