// kalvera-batch --sheets: one PDF per row that has a report, named after the
// row's id or line, always inside the folder.
#include "batch_program.h"
#include "input_table.h"
#include "pdf_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> WithId(const std::vector<std::string> &columns) {
    std::vector<std::string> withId = {"id"};
    withId.insert(withId.end(), columns.begin(), columns.end());
    return withId;
}

struct TSheetRowCase {
    std::string Id;
    bool Given;       // given loads: strength ensured; assembled: not
    bool Missing;     // LEA emptied: no report, no sheet
    std::string File; // "" when the row gets no sheet
};

TEST(Sheets, HostileIdsStayInsideTheFolderWithDistinctNames) {
    const TSheetRowCase cases[] = {
        {"../x", false, false, "_._x.pdf"},   {"/etc/x", true, false, "_etc_x.pdf"},
        {"con", false, false, "_con.pdf"},    {"", true, false, "5.pdf"},
        {"north", false, false, "north.pdf"}, {"north", true, false, "north-2.pdf"},
        {"no report", true, true, ""},        {"a b;c", false, false, "a_b_c.pdf"},
    };
    std::vector<TInputRow> rows;
    std::vector<std::string> files;
    for (const TSheetRowCase &c : cases) {
        TInputRow row = c.Given ? DefaultGivenRow(",") : DefaultAssembledRow(",");
        row["id"] = c.Id;
        if (c.Missing)
            row["LEA"] = "";
        rows.push_back(row);
        if (!c.File.empty())
            files.push_back(c.File);
    }
    std::sort(files.begin(), files.end());

    TScratchDir scratch;
    const fs::path folder = scratch.Path() / "sheets";
    const TProgramRun run = RunBatchProgram({"--decimal", ",", "--sheets", folder.string()},
                                            RenderTable(WithId(InputColumns()), rows, ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"sheets"});

    std::vector<std::string> written;
    for (const auto &entry : fs::directory_iterator(folder))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, files);

    for (const TSheetRowCase &c : cases) {
        if (c.File.empty())
            continue;
        SCOPED_TRACE(c.File);
        const std::string text = PdfText(folder / c.File);
        EXPECT_NE(text.find(c.Given ? "Прочность обеспечена." : "Прочность не обеспечена."),
                  std::string::npos);
        EXPECT_NE(text.find(c.Given ? "q(расч), кг/м" : "Шаг обрешетки, мм"), std::string::npos);
    }
}

TEST(Sheets, WithoutAnIdColumnTheLineNamesTheSheet) {
    TScratchDir scratch;
    const fs::path folder = scratch.Path() / "out";
    const TProgramRun run = RunBatchProgram(
        {"--decimal", ".", "--sheets", folder.string()},
        RenderTable(InputColumns(),
                    {DefaultAssembledRow("."), With(DefaultGivenRow("."), {{"LEB", ""}}),
                     DefaultGivenRow(".")},
                    ','));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    std::vector<std::string> written;
    for (const auto &entry : fs::directory_iterator(folder))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"2.pdf", "4.pdf"}));
    EXPECT_NE(PdfText(folder / "4.pdf").find("Запас 11.43%."), std::string::npos);
}

TEST(Sheets, TitleBlockFromTheRowsColumnsOrTheOptions) {
    TScratchDir scratch;
    const fs::path folder = scratch.Path() / "sheets";
    std::vector<std::string> columns = WithId(InputColumns());
    columns.push_back("Object");
    columns.push_back("Checker");
    const TProgramRun run = RunBatchProgram(
        {"--decimal", ",", "--sheets", folder.string(), "--object", "Школа", "--designer", "Петров",
         "--checker", "Сидоров"},
        RenderTable(columns,
                    {With(DefaultGivenRow(","), {{"id", "own"}, {"Object", "Гараж"}}),
                     With(DefaultGivenRow(","), {{"id", "table"}, {"Checker", ""}})},
                    ';'));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string own = PdfText(folder / "own.pdf");
    EXPECT_NE(own.find("Гараж"), std::string::npos);
    EXPECT_EQ(own.find("Школа"), std::string::npos);
    EXPECT_NE(own.find("Петров"), std::string::npos);
    const std::string table = PdfText(folder / "table.pdf");
    EXPECT_NE(table.find("Школа"), std::string::npos);
    EXPECT_NE(table.find("Сидоров"), std::string::npos); // an empty cell keeps the option's
    // The title block on each of the two pages, with its number.
    EXPECT_NE(table.find("Лист 1 из 2"), std::string::npos);
    EXPECT_NE(table.find("Лист 2 из 2"), std::string::npos);
}

TEST(Sheets, AFolderThatIsAFileIsAnOutputFailure) {
    TScratchDir scratch;
    const fs::path taken = scratch.Write("taken", "a file");
    const TProgramRun run =
        RunBatchProgram({"--decimal", ",", "--sheets", taken.string()},
                        RenderTable(InputColumns(), {DefaultAssembledRow(",")}, ';'));
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("is no folder"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(taken), "a file");
}

} // namespace
} // namespace kalvera::batch::testing
