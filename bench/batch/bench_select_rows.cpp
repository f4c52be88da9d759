// kalvera-batch with --select on a table of 100,000 rows: every row's own
// calculation and report, then the whole standard catalogue for it. The
// table lies in memory and the output goes to /dev/null, so the figure is
// the tool's work, not the disk's.
#include "batch/batch_run.h"
#include "batch/byte_source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using namespace kalvera;
using namespace kalvera::batch;

constexpr int kRows = 100000;

// Rows that differ from their neighbours in spans, pitch, snow, grade and load
// mode; one in twelve misses a span, as a real table now and then does.
std::string GenerateTable() {
    std::string table = "id;LEA;LEB;LEUgol;LEStrB;LEStrH;LEStrStep;LEObrB;LEObrH;LEObrStep;"
                        "LEPokr;LESnow;LEYf;LEqr;LEqn;CBSort;CB1\n";
    for (int i = 1; i <= kRows; ++i) {
        const std::string a = i % 12 == 0 ? "" : std::to_string(2000 + i % 2500);
        const std::string b = std::to_string(1500 + i % 1700);
        const std::string pitch = std::to_string(15 + i % 40);
        const std::string grade = std::to_string(1 + i % 3);
        if (i % 2 == 0)
            table += std::to_string(i) + ";" + a + ";" + b + ";" + pitch +
                     ";50;150;1200;100;32;350;" + "10;" + std::to_string(80 + i % 150) + ";1,6;;;" +
                     grade + ";0\n";
        else
            table += std::to_string(i) + ";" + a + ";" + b + ";" + pitch + ";50;150;;;;;;;;" +
                     std::to_string(150 + i % 200) + ";" + std::to_string(100 + i % 90) + ";" +
                     grade + ";1\n";
    }
    return table;
}

int MemoryFile(const std::string &bytes) {
    const int fd = memfd_create("table", MFD_CLOEXEC);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot hold the table in memory");
    return fd;
}

void HundredThousandRows(benchmark::State &state, bool select) {
    const int input = MemoryFile(GenerateTable());
    const int output = open("/dev/null", O_WRONLY | O_CLOEXEC);
    TBatchSettings settings;
    settings.Delimiter = ';';
    settings.DecimalSymbol = ",";
    settings.Select = select;
    const auto catalogue = StandardSections();
    settings.Sections.assign(catalogue.begin(), catalogue.end());
    for (auto _ : state) {
        lseek(input, 0, SEEK_SET);
        TDescriptorSource source(input);
        RunBatch(source, output, settings);
    }
    state.counters["rows"] = kRows;
    close(output);
    close(input);
}

} // namespace

BENCHMARK_CAPTURE(HundredThousandRows, with_select, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(HundredThousandRows, without_select, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
