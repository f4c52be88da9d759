// Fuzzes kalvera-batch's reading of a table: the same bytes, handed over in
// reads of every size from one byte up, must give byte-identical output, the
// same exit status and the same message as the table read whole. Nothing
// about the mark, the line breaks, the delimiter or the header may depend on
// where a read ends.
#include "batch/batch_run.h"
#include "batch/byte_source.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kalvera::batch;

struct TRun {
    TBatchEnd End;
    std::string Output;

    friend bool operator==(const TRun &, const TRun &) = default;
};

// One anonymous file for every run's output, emptied before each.
int OutputFile() {
    static const int fd = memfd_create("kalvera-batch-output", 0);
    if (fd < 0)
        std::abort();
    return fd;
}

TRun RunWithReads(std::string_view table, std::size_t readSize, std::string_view decimal) {
    const int fd = OutputFile();
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        std::abort();
    TMemorySource input(table, readSize);
    TRun run;
    run.End = RunBatchToEnd(input, fd,
                            TBatchSettings{std::nullopt, std::string(decimal), false, {}, {}, {}},
                            "fuzzed.csv");
    const off_t size = lseek(fd, 0, SEEK_END);
    run.Output.resize(static_cast<std::size_t>(size));
    if (pread(fd, run.Output.data(), run.Output.size(), 0) != size)
        std::abort();
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view table(reinterpret_cast<const char *>(data), size);
    // "" takes the symbol from the table's numbers, reading rows ahead.
    const std::string_view decimal = size % 3 == 0 ? "," : size % 3 == 1 ? "." : "";
    const TRun whole = RunWithReads(table, size + 1, decimal);
    if (whole.End.ExitStatus != 0 && whole.End.Message.empty())
        std::abort();
    for (std::size_t readSize = 1; readSize <= size; ++readSize)
        if (!(RunWithReads(table, readSize, decimal) == whole))
            std::abort();
    return 0;
}
