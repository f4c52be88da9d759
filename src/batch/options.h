// The command line of kalvera-batch: where the table comes from and goes to,
// which delimiter and decimal symbol to use.
//
//   kalvera-batch roof.csv -o verdicts.csv --decimal ,
//   kalvera-batch --delimiter tab < roof.tsv
//   kalvera-batch roof.csv --select --sections 50x150,50x175,60x200
//   kalvera-batch roof.csv --min-thickness 50
//   kalvera-batch roof.csv --sheets sheets/ --overwrite-sheets
//   kalvera-batch roof.kalvera -o verdicts.csv
//   kalvera-batch roof.csv --to-project roof.kalvera
#pragma once

#include "calc/section_catalogue.h"
#include "report/sheet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kalvera::batch {

struct TBatchOptions {
    std::string InputPath;                    // empty or "-": standard input
    std::string OutputPath;                   // empty: standard output
    std::optional<char> Delimiter;            // ',', ';' or '\t'; none: found from the header
    std::optional<std::string> DecimalSymbol; // "," or "."; none: as the table's numbers say,
                                              // else the user's regional settings
    bool Select = false;                      // add the lightest passing section to each row
    std::vector<TSection> Sections;           // the sections to choose from, when Select
    std::int32_t SmallestWidth = 0; // mm; narrower sections are not tried; 0: none left out
    std::string SheetsFolder;       // empty: no calculation sheets
    bool OverwriteSheets = false;   // a sheet may replace a regular file of its name
    TSheetParticulars Particulars;  // the sheets' title block for the whole table
    bool RawCarried = false;        // carried cells as they stand, formulas unmarked
    bool ByteOrderMark = false;     // the output starts with a UTF-8 byte-order mark
    std::string ProjectPath;        // --to-project: the table written as a project file instead
    std::string BookletPath;        // --booklet: every row's sheet in one PDF, after their list
};

// What the command line asks for when it is not a batch run.
struct TOptionsExit {
    int ExitStatus;           // 0: --help, --version; 1: usage error; 2: malformed --sections list
    std::string Text;         // help or version text or the usage error, for the user
    bool ToErrorStream;       // usage errors go to stderr, help to stdout
    const char *Request = ""; // "--help" or "--version", for a message when it cannot be shown
};

std::variant<TBatchOptions, TOptionsExit> ParseOptions(int argc, const char *const *argv);

} // namespace kalvera::batch
