#include "batch/options.h"

#include "batch/batch_errors.h"

#include "batch/section_list.h"
#include "kalvera/version.h"
#include "report/title_block_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace kalvera::batch {

namespace {

constexpr const char *kDescription =
    "kalvera-batch checks a whole table of two-span rafter legs at once: every row of a CSV\n"
    "table runs through the same calculation as the Kalvera window, and the verdicts come out\n"
    "as another CSV table, one row per input row, in the same order.\n";

constexpr const char *kFooter =
    R"(The input is a CSV table or a project file (NAME.kalvera, as the window saves it:
its marks become the rows' ids and its object, designer and checker the sheets'
title block). --to-project FILE writes the table as such a project file instead
of calculating it: each row an element, its mark from the id or Марка column.
Input columns (header row, any order; all are required; each may also be named
by the window's caption, in any letter case: "Пролет А, мм", "Сорт древесины",
"Считать по заданным значениям нагрузки", and the id by "Марка"):
  LEA LEB             horizontal projections of span A and span B, mm
  LEUgol              pitch, degrees
  LEStrB LEStrH       rafter section width and height, mm
  LEStrStep           rafter spacing, mm
  LEObrB LEObrH       batten section width and height, mm
  LEObrStep           batten spacing, mm
  LEPokr              roofing weight, kg/m2
  LESnow LEYf         snow load, kg/m2, and its safety factor
  LEqr LEqn           given design and normative line loads, kg/m
  CBSort              timber grade: 1, 2 or 3
  CB1                 0: loads assembled from the roof, 1: loads given in LEqr and LEqn
Every other column (an id, a note) is carried through to the output unchanged,
except that a cell a spreadsheet would take for a formula (its first character,
after any spaces, "=", "+", "-", "@", a tab, a carriage return or a NUL, and the
cell no plain number such as -12,5) gets an apostrophe before it, which makes a
spreadsheet show it as text and run nothing: a cell =HYPERLINK(...) comes out
as '=HYPERLINK(...) there. --raw copies such cells as they stand.
Cells are taken exactly as they stand, blanks included. The input is UTF-8, with or
without a byte-order mark, or UTF-16 with its mark (a spreadsheet's "Unicode text");
a cell that is not valid UTF-8 is read as Windows-1251. Blank lines are skipped.
Quotation marks follow RFC 4180; a table whose quoting is broken is not read, nor
one with a cell longer than 64 MiB (exit 2, naming the line of its row).

Output columns: the carried-through columns, then
  status              report, missing, error or invalid-row
  field               the empty input field (status missing)
  error               the failure kind, e.g. EConvertError (status error)
  message             the message the window would show, or why the row is invalid
  StrengthOk DeflectionOk               1 or 0
  Mmax Capacity Reserve Fmax Flim W I fmd   as the report prints them
  line1 ... line10, color1 ... color10  the report lines and their colours
  warnings            what looks implausible, in Russian: a pitch outside (0, 90)
                      degrees, a span, size, spacing or load not above zero, a
                      negative support reaction (uplift); empty otherwise
  reason              why the calculation stopped, in Russian (status error): a
                      field's text is no number, a division by zero, an invalid
                      operation (both spans zero, say), a value beyond the float
                      range; empty otherwise
With --select, six more columns for the lightest section that passes both checks:
  SelB SelH           its width and height, mm (empty when no section passes)
  SelStrengthUse      sigma / fmd of that section, percent, one decimal
  SelDeflectionUse    f / f_lim of that section, percent, one decimal
  SelCount            how many of the sections pass (empty when the row faults
                      whatever the section)
  SelSlender          "h/b > 4" when that section is more than four times as high
                      as it is wide: the lateral stability of its compressed edge,
                      which this program does not check, usually governs such a
                      board and must be checked apart; empty otherwise
Each section runs through the row's own calculation with its width and height; the
row's LEStrB and LEStrH are not read for it. --min-thickness MM leaves out the
sections narrower than MM millimetres (the standard ones start at 40).
The output is UTF-8 with the input's delimiter and line break, and with a byte-order
mark when the input had one (UTF-8 or UTF-16), when a cell was read as Windows-1251
(to standard output: before the output is first written out, at most its first
megabyte), and with --bom, so that a spreadsheet opening it shows its Cyrillic
letters.
Without --decimal the decimal symbol is the table's own: the first row whose
numbers hold a comma or a point (among the first 1000) says which; when none
does, or a row holds both, the regional settings' is taken.
)"
#ifdef _WIN32
    R"(A file given by -o appears only when the whole table has been written; until
then the table grows in NAME.partial-XXXXXX beside it, removed on failure and on
Ctrl+C, Ctrl+Break or the console window closing. -o replaces a file by moving
the finished table onto its name (a link there is replaced itself, and the new
file has the folder's default access rights); it refuses a folder, the input
table itself, and a file with other hard links, which replacing one name would
part from the rest.
)"
#else
    R"(A file given by -o appears only when the whole table has been written; until
then the table grows in NAME.partial-XXXXXX beside it, removed on failure and on
interruption. A signal ends the run as it
would have (every one whose default ends a process: INT, TERM, HUP, QUIT, USR1,
USR2, ALRM, XFSZ, XCPU, PIPE, IO, VTALRM, PROF, PWR, STKFLT, the real-time ones,
SEGV, BUS, ILL, FPE, ABRT, TRAP, SYS) after removing the temporary files; one
inherited as ignored stays ignored. Only SIGKILL leaves such a file behind:
delete it. -o replaces a regular file (through a symbolic link too) and keeps its
permissions, and its owner and group as far as the user may set them; it refuses a
device, FIFO, socket or directory, the input table itself (by any name or link), and
a file with other hard links, which replacing one name would part from the rest.
)"
#endif
#ifdef KALVERA_BATCH_SHEETS
    R"(
With --sheets DIR, every row that has a report also gets its calculation sheet,
an A4 PDF, in DIR (made when missing), and the table ends with a "sheet"
column naming each row's file (empty for a row without one): <id>.pdf after the
row's id column, or <line>.pdf when the table has no id column or the id is
empty. Characters unsafe in a file name (controls, direction marks, spaces,
invisible characters and look-alikes of / \ : and . among them) become "_", a
name never starts with "." or "-", and a repeated id gets "-2", "-3", ... added.
Each sheet is written as NAME.partial-XXXXXX in DIR and renamed when whole; a
sheet is never written through a symbolic link nor outside DIR. A name already
taken in DIR is refused (exit 3) unless --overwrite-sheets is given, and so is,
always, a link, folder, device, FIFO or socket under that name, the input table
and the -o file.
A run that fails (exit 2, 3 or 4) removes the sheets it wrote, and DIR when it
made it; an interrupted run keeps the finished sheets, each listed in the rows
written before it (and DIR only when it holds some). A DIR of another user, or
writable by all without the sticky bit, is used with a warning: its owner can
change the sheets afterwards. The sheets need a font with Cyrillic letters
(fonts-liberation or fonts-dejavu-core); without one the run stops with exit 3
before any sheet is written, and so it does when fewer than 16 more files can
be opened (ulimit -n).
With --select as well, a row's sheet is the sheet of the proposed section (the
lightest by area that passes both checks; on equal area the taller, then the
narrower), its inputs with that width and height, and opens with how it was
chosen: the sections tried (the standard ones or the --sections list), how many
pass, and the verdict on the row's own section. When none passes, the sheet
stays the row's own and names the closest section.
The sheet's title block takes --object, --element, --designer and --checker, or
a row's own Object, Element, Designer and Checker cells where the table has such
columns; left empty, it has blank lines to sign by hand.
)"
#endif
    R"(
Example (roof.csv):
  id;LEA;LEB;LEUgol;LEStrB;LEStrH;LEStrStep;LEObrB;LEObrH;LEObrStep;LEPokr;LESnow;LEYf;LEqr;LEqn;CBSort;CB1
  north;3000;2000;30;50;150;1200;100;32;350;10;120;1,6;;;2;0
  south;3000;2000;30;50;150;;;;;;;;200;130;2;1
  kalvera-batch roof.csv --decimal , -o verdicts.csv

Exit status: 0 every row processed (whatever its verdict), 1 usage error,
2 unreadable input (no output file is left) or a malformed --sections list,
)"
#ifdef KALVERA_BATCH_SHEETS
    R"(3 the output or a sheet could not be written, 4 not enough memory (no output file
is left).)";
#else
    R"(3 the output could not be written, 4 not enough memory (no output file is left).)";
#endif

constexpr int kMalformedSectionList = 2;

#ifndef KALVERA_BATCH_SHEETS
constexpr const char *kSheetOptions[] = {"--sheets",  "--overwrite-sheets", "--object",
                                         "--element", "--designer",         "--checker"};
// Of those, the ones that also name a project's particulars (--to-project).
constexpr const char *kProjectParticulars[] = {"--object", "--designer", "--checker"};
#endif

std::optional<char> DelimiterByName(const std::string &name) {
    if (name == "," || name == "comma")
        return ',';
    if (name == ";" || name == "semicolon")
        return ';';
    if (name == "\t" || name == "tab")
        return '\t';
    return std::nullopt;
}

} // namespace

std::variant<TBatchOptions, TOptionsExit> ParseOptions(int argc, const char *const *argv) {
    CLI::App app(kDescription, kProgramName);
    app.footer(kFooter);
    app.get_formatter()->column_width(28);
    // On Windows CLI11 would take "/o" or "/path/roof.csv" for an option;
    // options start with '-' on every platform.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", "kalvera-batch " KALVERA_VERSION);

    TBatchOptions options;
    std::string delimiter;
    std::string decimal;
    std::string sections;
    std::string minThickness;
    app.add_option("input", options.InputPath,
                   "CSV table to read; standard input when absent or -");
    app.add_option("-o,--output", options.OutputPath,
                   "file to write the verdicts to; standard output when absent");
    app.add_option("--delimiter", delimiter,
                   "cell delimiter: ',' ';' or tab; found from the header row when absent");
    app.add_option("--decimal", decimal,
                   "decimal symbol of the numbers: ',' or '.', or auto (the default): the one "
                   "the table's first numbers with a decimal use, else the regional settings'");
    app.add_flag("--bom", options.ByteOrderMark,
                 "start the output with a UTF-8 byte-order mark, which a spreadsheet opening "
                 "the file needs to read it as UTF-8");
    app.add_flag("--select", options.Select,
                 "add the lightest standard section that passes both checks to each row");
    app.add_option("--sections", sections,
                   "sections to select from instead of the standard ones, e.g. 50x150,60x200 "
                   "(x, \u00D7 or Cyrillic \u0445 between width and height); implies --select");
    app.add_option("--min-thickness", minThickness,
                   "try only sections at least this wide (thick), whole millimetres; "
                   "implies --select");
#ifdef KALVERA_BATCH_SHEETS
    app.add_option("--booklet", options.BookletPath,
                   "also write one PDF FILE: a sheet listing every row, then each row's sheet, "
                   "numbered through");
#endif
    app.add_option("--to-project", options.ProjectPath,
                   "write the table as a project file FILE (.kalvera) instead of calculating it");
    app.add_flag("--raw", options.RawCarried,
                 "copy the carried cells exactly, even those a spreadsheet would take for a "
                 "formula");
    app.add_option("--sheets", options.SheetsFolder,
                   "folder for a PDF calculation sheet of every row that has a report");
    app.add_flag("--overwrite-sheets", options.OverwriteSheets,
                 "let a sheet replace a regular file of its name in the --sheets folder");
    app.add_option("--object", options.Particulars.Object,
                   "the sheets' object (объект), unless a row's Object cell names one");
    app.add_option("--element", options.Particulars.Element,
                   "the sheets' element mark (марка элемента), unless a row's Element cell does");
    app.add_option("--designer", options.Particulars.Designer,
                   "designed by (разработал), unless a row's Designer cell names one");
    app.add_option("--checker", options.Particulars.Checker,
                   "checked by (проверил), unless a row's Checker cell names one");

#ifndef KALVERA_BATCH_SHEETS
    // This build carries no PDF library: its help offers no sheet option.
    for (const char *name : kSheetOptions)
        app.get_option(name)->group("");
#endif

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        return TOptionsExit{0, app.help(), false, "--help"};
    } catch (const CLI::CallForVersion &version) {
        return TOptionsExit{0, version.what() + std::string("\n"), false, "--version"};
    } catch (const CLI::ParseError &error) {
        return TOptionsExit{1,
                            std::string("kalvera-batch: ") + error.what() +
                                "\nRun with --help for the columns and an example.\n",
                            true};
    }

    auto usageError = [](const std::string &text) {
        return TOptionsExit{1, "kalvera-batch: " + text + "\n", true};
    };
#ifndef KALVERA_BATCH_SHEETS
    for (const char *name : kSheetOptions) {
        const bool particular = std::find_if(std::begin(kProjectParticulars),
                                             std::end(kProjectParticulars), [&](const char *p) {
                                                 return std::string_view(p) == name;
                                             }) != std::end(kProjectParticulars);
        if (app.count(name) > 0 && !(particular && !options.ProjectPath.empty()))
            return usageError(std::string("эта сборка не пишет расчётные листы PDF: ") + name +
                              " здесь не действует");
    }
#endif
    if (app.count("--delimiter") > 0) {
        options.Delimiter = DelimiterByName(delimiter);
        if (!options.Delimiter)
            return usageError("--delimiter must be ',', ';' or tab, not '" + delimiter + "'");
    }
    if (app.count("--decimal") > 0 && decimal != "auto") {
        if (decimal != "," && decimal != ".")
            return usageError("--decimal must be ',', '.' or auto, not '" + decimal + "'");
        options.DecimalSymbol = decimal;
    }
    if (app.count("--output") > 0 && options.OutputPath.empty())
        return usageError("-o needs a file name");
    if (app.count("--sections") > 0) {
        auto parsed = ParseSectionList(sections);
        if (const auto *error = std::get_if<std::string>(&parsed))
            return TOptionsExit{kMalformedSectionList,
                                "kalvera-batch: --sections: " + *error + "\n", true};
        options.Select = true;
        options.Sections = std::get<std::vector<TSection>>(std::move(parsed));
    } else if (options.Select) {
        const auto standard = StandardSections();
        options.Sections.assign(standard.begin(), standard.end());
    }
    if (app.count("--min-thickness") > 0) {
        const std::optional<std::int32_t> width = ParseMillimetres(minThickness);
        if (!width)
            return usageError("--min-thickness needs whole millimetres from 1 to 99999, not '" +
                              minThickness + "'");
        options.SmallestWidth = *width;
        if (!options.Select) {
            options.Select = true;
            const auto standard = StandardSections();
            options.Sections.assign(standard.begin(), standard.end());
        }
    }
    const std::pair<const char *, const std::string *> titleBlock[] = {
        {"--object", &options.Particulars.Object},
        {"--element", &options.Particulars.Element},
        {"--designer", &options.Particulars.Designer},
        {"--checker", &options.Particulars.Checker}};
    for (const auto &[name, text] : titleBlock)
        if (CharacterCount(*text) > kTitleBlockTextLimit)
            return usageError(std::string(name) + ": " + TitleBlockTextTooLong());
    if (app.count("--sheets") > 0 && options.SheetsFolder.empty())
        return usageError("--sheets needs a folder");
    if (options.OverwriteSheets && options.SheetsFolder.empty())
        return usageError("--overwrite-sheets goes with --sheets DIR");
    return options;
}

} // namespace kalvera::batch
