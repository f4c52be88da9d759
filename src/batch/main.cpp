// kalvera-batch: the Kalvera calculation on every row of a CSV table.
// Exit status: batch_errors.h (0 all rows processed, 1 usage error, 2 unreadable
// input, 3 the output could not be written, 4 not enough memory).

#include "batch/batch_errors.h"
#include "batch/batch_run.h"
#include "batch/booklet_file.h"
#include "batch/byte_source.h"
#include "batch/command_line.h"
#include "batch/input_file.h"
#include "batch/interrupt_cleanup.h"
#include "batch/options.h"
#include "batch/output_file.h"
#include "batch/project_table.h"
#include "batch/sheet_folder.h"
#include "batch/standard_streams.h"
#include "batch/standard_text.h"
#include "batch/whole_write.h"
#include "project/project_file.h"
#include "report/sheet_builder.h"
#include "report/shown_text.h"

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kalvera::batch;
using kalvera::ShownText;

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
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

int Fail(int status, const std::string &message) {
    WriteStandardText(TStandardStream::Error, std::string(kProgramName) + ": " + message + "\n");
    return status;
}

// Help or version text on standard output; a closed or failing output is
// told on standard error, with the status of an unwritable output.
int Show(const TOptionsExit &shown, const TStandardStreams &streams) {
    if (streams.OutputClosed)
        return Fail(kExitUnwritableOutput, std::string("стандартный вывод закрыт: текст ") +
                                               shown.Request + " не выведен");
    const std::string error = WriteStandardText(TStandardStream::Output, shown.Text);
    if (!error.empty())
        return Fail(kExitUnwritableOutput,
                    std::string("не удалось вывести текст ") + shown.Request + ": " + error);
    return shown.ExitStatus;
}

// Allocates nothing: memory has run out.
int FailOutOfMemory() {
    for (std::string_view piece : {std::string_view(kProgramName), std::string_view(": "),
                                   kOutOfMemoryMessage, std::string_view("\n")})
        if (write(STDERR_FILENO, piece.data(), static_cast<unsigned>(piece.size())) < 0)
            break;
    return kExitOutOfMemory;
}

// The whole input, at most `limit` bytes; more than that is refused by the
// caller as no project.
std::string ReadWhole(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[1 << 16];
    TDescriptorSource source(fd);
    while (bytes.size() <= limit) {
        const std::size_t got = source.Read(buffer, sizeof buffer);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// A project file, its particulars taken where the command line gives none.
kalvera::TProject ReadProjectFile(int fd, TBatchSettings &settings) {
    auto read = kalvera::ReadProject(ReadWhole(fd, kalvera::kLargestProjectBytes));
    if (const auto *error = std::get_if<kalvera::TProjectError>(&read))
        throw TInputError(error->Message);
    kalvera::TProject project = std::move(std::get<kalvera::TProject>(read));
    if (settings.DecimalSymbol.empty())
        settings.DecimalSymbol = ProjectDecimalSymbol(project).value_or(".");
    const auto keep = [](std::string &given, const std::string &own) {
        if (given.empty())
            given = own;
    };
    keep(settings.Particulars.Object, project.Object);
    keep(settings.Particulars.Designer, project.Designer);
    keep(settings.Particulars.Checker, project.Checker);
    return project;
}

// --to-project: the table's rows as a project file, written whole or not at all.
int WriteProjectFile(const TBatchOptions &options, const TBatchSettings &settings,
                     TByteSource &input, int inputFd) {
    const kalvera::TProject project =
        TableProject(input, settings.Delimiter, settings.DecimalSymbol,
                     settings.RegionalDecimalSymbol, settings.Particulars, options.SmallestWidth);
    TOutputFile output(options.ProjectPath, inputFd);
    WriteWhole(output.Descriptor(), kalvera::WriteProject(project), options.ProjectPath);
    output.Commit();
    return kExitDone;
}

int Run(const TBatchOptions &options, const TStandardStreams &streams) {
    TBatchSettings settings{
        options.Delimiter,
        options.DecimalSymbol.value_or(""),
        options.Select,
        options.Sections,
        kalvera::TSelectionOptions{options.SmallestWidth},
        options.Particulars,
        options.RawCarried,
        options.DecimalSymbol ? std::string() : RegionalDecimalSymbol(),
        options.ByteOrderMark,
        !options.OutputPath.empty(), // the -o file's temporary one, read and written
    };

    const bool fromFile = !options.InputPath.empty() && options.InputPath != "-";
    const std::string inputName = fromFile ? options.InputPath : "standard input";
    if (!fromFile && streams.InputClosed)
        return Fail(kExitUnreadableInput, "standard input is closed; name the table's file");
    if (options.OutputPath.empty() && streams.OutputClosed)
        return Fail(kExitUnwritableOutput, "standard output is closed; name a file with -o");
    int inputFd = STDIN_FILENO;
    if (fromFile) {
        inputFd = OpenInputFile(options.InputPath);
        if (inputFd < 0)
            return Fail(kExitUnreadableInput,
                        "cannot open " + ShownText(inputName) + ": " + std::strerror(errno));
    }

    try {
        // A project is read whole and runs as the table it stands for; a table
        // is held whole when the booklet reads it a second time.
        std::optional<kalvera::TProject> project;
        std::string held;
        bool inMemory = false;
        if (fromFile && IsProjectPath(options.InputPath)) {
            project = ReadProjectFile(inputFd, settings);
            held = ProjectTable(*project);
            inMemory = true;
        } else if (!options.BookletPath.empty()) {
            held = ReadWhole(inputFd, held.max_size());
            inMemory = true;
        }
        TDescriptorSource fileInput(inputFd);
        TMemorySource tableInput(held, held.size() + 1);
        TByteSource &input = inMemory ? static_cast<TByteSource &>(tableInput)
                                      : static_cast<TByteSource &>(fileInput);
        if (!options.ProjectPath.empty())
            return WriteProjectFile(options, settings, input, inputFd);
        TOutputFile output =
            options.OutputPath.empty() ? TOutputFile() : TOutputFile(options.OutputPath, inputFd);
        std::unique_ptr<TSheetFolder> sheets;
        if (!options.SheetsFolder.empty()) {
            sheets = std::make_unique<TSheetFolder>(
                TSheetFolderSettings{options.SheetsFolder, Now(), options.OverwriteSheets, inputFd,
                                     output.Descriptor(), output.Target()});
            for (const std::string &warning : sheets->Warnings())
                WriteStandardText(TStandardStream::Error,
                                  std::string(kProgramName) + ": warning: " + warning + "\n");
        }
        const TBatchEnd end =
            RunBatchToEnd(input, output.Descriptor(), settings, inputName, sheets.get());
        if (end.ExitStatus == kExitOutOfMemory)
            return FailOutOfMemory();
        if (end.ExitStatus != kExitDone)
            return Fail(end.ExitStatus, end.Message);
        if (!options.BookletPath.empty()) {
            if (!project) {
                TMemorySource again(held, held.size() + 1);
                project = TableProject(again, settings.Delimiter, settings.DecimalSymbol,
                                       settings.RegionalDecimalSymbol, settings.Particulars,
                                       options.SmallestWidth);
            }
            WriteBookletFile(*project, {project->Object, {}, project->Designer, project->Checker},
                             Now(), options.BookletPath, inputFd);
        }
        // Sheets, booklet and table stand or go together: a failure in any
        // step removes the sheets as the run unwinds.
        if (sheets)
            sheets->Sync();
        output.Commit();
        if (sheets)
            sheets->Keep();
    } catch (const TOutputError &error) {
        return Fail(kExitUnwritableOutput, ShownText(error.what()));
    } catch (const TInputError &error) {
        return Fail(kExitUnreadableInput, ShownText(inputName) + ": " + error.what());
    }
    return kExitDone;
}

} // namespace

int main(int argc, char **argv) {
    // Before anything is opened, so that no file of ours takes the number of
    // a closed standard descriptor.
    const TStandardStreams streams = HoldStandardStreams();
    InstallInterruptCleanup();
    try {
        std::vector<std::string> arguments = CommandLineArguments(argc, argv);
        std::vector<const char *> pointers;
        for (const std::string &argument : arguments)
            pointers.push_back(argument.c_str());
        const auto parsed = ParseOptions(static_cast<int>(pointers.size()), pointers.data());
        if (const auto *exit = std::get_if<TOptionsExit>(&parsed)) {
            if (!exit->ToErrorStream)
                return Show(*exit, streams);
            WriteStandardText(TStandardStream::Error, exit->Text);
            return exit->ExitStatus;
        }
        return Run(std::get<TBatchOptions>(parsed), streams);
    } catch (const std::bad_alloc &) {
        // Every temporary file has been removed as the stack unwound.
        return FailOutOfMemory();
    }
}
