// --select beside --sheets: a row that gets a sheet keeps its selection, and
// a row without a report gets neither; the sheet is the proposal's and says
// how it was chosen.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"
#include "pdf_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {
namespace {

// The second row lacks its span A and so has no report. It shows that such a row leaves the
// selection cells blank and writes no file, without disturbing the row before it.
TEST(SelectWithSheets, EveryRowKeepsItsSelection) {
    const TScratchDir dir;
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    const std::vector<TInputRow> rows = {With(DefaultAssembledRow(","), {{"id", "north"}}),
                                         With(DefaultAssembledRow(","), {{"LEA", ""}})};
    const TProgramRun run =
        RunBatchProgram({"--select", "--sheets", dir.Path().string(), "--decimal", ","},
                        RenderTable(columns, rows, ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TCsvTable table(run.Out, ';');
    ASSERT_EQ(table.RowCount(), 2u);
    const std::vector<std::string> names = {"SelB", "SelH", "SelStrengthUse", "SelDeflectionUse",
                                            "SelCount"};
    // In the order of `names`, since one index walks both lists: section 40 x 200, its use of
    // strength and deflection in percent, and the number of sections that pass.
    const std::vector<std::string> proposal = {"40", "200", "87,3", "69,0", "49"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table.At(0, names[i]), proposal[i]) << names[i];
        EXPECT_EQ(table.At(1, names[i]), "") << names[i];
    }
    // Compares the whole directory, so a stray sheet for the second row would fail the test too.
    // The file takes its name from the id.
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"north.pdf"});
}

// The sheet from its inputs on: the part a selection note does not touch.
std::string FromInputs(const std::string &text) {
    // Text without the heading gives an empty string. Two such results would compare equal, so a
    // caller has to make sure that what it compares is not empty.
    const std::size_t inputs = text.find("Исходные данные");
    return inputs == std::string::npos ? std::string() : text.substr(inputs);
}

// Each case runs a table of one row and searches the text of its sheet for phrases that must and
// must not be there.
TEST(SelectWithSheets, TheSheetIsTheProposalsAndSaysHowItWasChosen) {
    struct TCase {
        const char *Name;
        std::vector<std::string> Options; // besides --select --sheets
        TInputRow Row;
        std::vector<std::string_view> Texts;  // each on the sheet
        std::vector<std::string_view> Absent; // none on the sheet
    };
    const TInputRow typed = DefaultAssembledRow(",");
    // In the list case 50 x 150 fails and the other two pass; 40 x 250 is taken, with 10000 mm²
    // against 12000 mm² for 60 x 200. With both spans at 9000 nothing passes: the nearest section
    // uses 103,1 % of its strength and 184,4 % of its deflection, and the sheet must not call it
    // accepted. The absent phrases keep the wording of one outcome off the sheet of another.
    const TCase cases[] = {
        {"standard sections",
         {},
         typed,
         {"Подбор сечения", "Сортамент: стандартные сечения пиломатериалов, опробовано 72.",
          "Проходят обе проверки: 49 из 72.", "Принято сечение 40 × 200 мм",
          "Заданное сечение 50 × 150 мм: не проходит проверки прочности и прогиба."},
         {"Ни одно сечение"}},
        {"a list of sections",
         {"--sections", "50x150,60x200,40x250"},
         typed,
         {"Сортамент: сечения заданного списка (--sections), опробовано 3.",
          "Проходят обе проверки: 2 из 3.", "Принято сечение 40 × 250 мм",
          "Заданное сечение 50 × 150 мм: не проходит"},
         {"стандартные сечения"}},
        {"a typed section that passes",
         {},
         With(typed, {{"LEStrB", "100"}, {"LEStrH", "250"}}),
         {"Принято сечение 40 × 200 мм", "Заданное сечение 100 × 250 мм: проходит обе проверки."},
         {}},
        {"no section passes",
         {},
         With(typed, {{"LEA", "9000"}, {"LEB", "9000"}}),
         {"Проходят обе проверки: 0 из 72.",
          "Ни одно сечение сортамента не проходит обе проверки; ближайшее — 250 × 250 мм "
          "(прочность 103,1 %, прогиб 184,4 %)"},
         {"Принято сечение"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh directory for each case, because every case writes a file of the same name and
        // could otherwise read the sheet of the one before.
        const TScratchDir dir;
        std::vector<std::string> options = {"--select", "--sheets", dir.Path().string(),
                                            "--decimal", ","};
        options.insert(options.end(), c.Options.begin(), c.Options.end());
        const TProgramRun run = RunBatchProgram(options, RenderTable(InputColumns(), {c.Row}, ';'));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        // These tables have no id column, so the sheet is named by number; the single row below
        // the header is number 2.
        const std::string text = PdfText(dir.Path() / "2.pdf");
        for (std::string_view expected : c.Texts)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (std::string_view absent : c.Absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

// The calculation on the sheet is the proposal's own: from its inputs on, the
// sheet of a row typed 50 x 150 is the sheet of a row typed as the proposal,
// and not the one the row gets without --select.
TEST(SelectWithSheets, TheSheetsCalculationIsTheProposals) {
    const TScratchDir dir;
    const TInputRow typed = DefaultAssembledRow(",");
    // The second row types in the section that the first is expected to be given, so both
    // calculations should come out the same.
    const std::vector<TInputRow> rows = {
        With(typed, {{"id", "typed"}}),
        With(typed, {{"id", "proposal"}, {"LEStrB", "40"}, {"LEStrH", "200"}})};
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    const std::string table = RenderTable(columns, rows, ';');
    const TProgramRun selected =
        RunBatchProgram({"--select", "--sheets", dir.Path().string(), "--decimal", ","}, table);
    ASSERT_EQ(selected.ExitStatus, 0) << selected.Err;
    const std::string typedSheet = FromInputs(PdfText(dir.Path() / "typed.pdf"));
    // Guards the comparison that follows, which two empty texts would pass.
    ASSERT_NE(typedSheet, "");
    // Only the part from the inputs on can match: the selection note above it speaks of the typed
    // section, which differs between the rows.
    EXPECT_EQ(typedSheet, FromInputs(PdfText(dir.Path() / "proposal.pdf")));

    // The same table without --select, in a directory of its own so that its typed.pdf stays apart
    // from the first run's.
    const TScratchDir plainDir;
    const TProgramRun plain =
        RunBatchProgram({"--sheets", plainDir.Path().string(), "--decimal", ","}, table);
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
    const std::string plainSheet = PdfText(plainDir.Path() / "typed.pdf");
    EXPECT_EQ(plainSheet.find("Подбор сечения"), std::string::npos);
    // Without a selection the sheet calculates the typed 50 x 150, so the two must differ. This
    // shows that --select really changes the calculation and not just the note.
    EXPECT_NE(FromInputs(plainSheet), typedSheet);
}

} // namespace
} // namespace kalvera::batch::testing
