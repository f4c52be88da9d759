// kalvera-batch: the Kalvera calculation on every row of a CSV table.
// Exit status: 0 all rows processed, 1 usage error (options.cpp), 2 unreadable input,
// 3 the output could not be written.

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/options.h"
#include "batch/output_file.h"
#include "batch/sheet_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace kalvera::batch;

constexpr int kUnreadableInput = 2;
constexpr int kUnwritableOutput = 3;

// The decimal symbol of the user's regional settings, "." when none is set.
std::string RegionalDecimalSymbol() {
    std::string symbol = ".";
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const char *point = std::localeconv()->decimal_point;
        if (point != nullptr && point[0] != '\0')
            symbol = point;
        std::setlocale(LC_NUMERIC, "C");
    }
    return symbol;
}

// The local time of the run, stamped on every sheet.
kalvera::TSheetStamp Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

int Fail(int status, const std::string &message) {
    std::cerr << "kalvera-batch: " << message << '\n';
    return status;
}

int Run(const TBatchOptions &options) {
    const TBatchSettings settings{options.Delimiter, options.DecimalSymbol
                                                         ? *options.DecimalSymbol
                                                         : RegionalDecimalSymbol()};

    const bool fromFile = !options.InputPath.empty() && options.InputPath != "-";
    const std::string inputName = fromFile ? options.InputPath : "standard input";
    int inputFd = 0;
    if (fromFile) {
        inputFd = open(options.InputPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (inputFd < 0)
            return Fail(kUnreadableInput, "cannot open " + inputName + ": " + std::strerror(errno));
    }

    try {
        TOutputFile output =
            options.OutputPath.empty() ? TOutputFile() : TOutputFile(options.OutputPath);
        std::unique_ptr<TSheetFolder> sheets;
        if (!options.SheetsFolder.empty())
            sheets = std::make_unique<TSheetFolder>(options.SheetsFolder, Now());
        try {
            RunBatch(inputFd, output.Descriptor(), settings, sheets.get());
        } catch (const TInputError &error) {
            return Fail(kUnreadableInput, inputName + ": " + error.what());
        }
        output.Commit();
    } catch (const TOutputError &error) {
        return Fail(kUnwritableOutput, error.what());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const auto parsed = ParseOptions(argc, argv);
    if (const auto *exit = std::get_if<TOptionsExit>(&parsed)) {
        (exit->ToErrorStream ? std::cerr : std::cout) << exit->Text;
        return exit->ExitStatus;
    }
    return Run(std::get<TBatchOptions>(parsed));
}
