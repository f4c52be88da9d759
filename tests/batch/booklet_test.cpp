// kalvera-batch --booklet: the list sheet and every row's sheet in one PDF,
// numbered through, from a table and from a project alike.
#include "batch/batch_program.h"
#include "batch/input_table.h"
#include "batch/pdf_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace kalvera::batch {
namespace {

using namespace kalvera::batch::testing;

std::string RoofTable() {
    std::vector<std::string> columns = {"Марка"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    return RenderTable(columns,
                       {With(DefaultAssembledRow(","), {{"Марка", "СН-1"}}),
                        With(DefaultAssembledRow(","), {{"Марка", "СН-2"}, {"LEA", ""}}),
                        With(DefaultGivenRow(","), {{"Марка", "СН-3"}})},
                       ';');
}

// The "Лист k из n" of every page, in order.
std::vector<std::string> SheetNumbers(const std::string &text) {
    std::vector<std::string> numbers;
    const std::regex number("Лист [0-9]+ из [0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    return numbers;
}

TEST(Booklet, OneNumberedDocumentFromATableAndFromItsProject) {
    const TScratchDir dir;
    const auto table = dir.Write("roof.csv", RoofTable());
    const auto project = dir.Path() / "roof.kalvera";
    ASSERT_EQ(RunBatchProgram({"--decimal", ",", table.string(), "--object", "Дом", "--to-project",
                               project.string()})
                  .ExitStatus,
              0);
    std::vector<std::string> texts;
    for (const auto &input : {table, project}) {
        SCOPED_TRACE(input.string());
        const auto booklet =
            dir.Path() / (input.stem().string() + input.extension().string() + ".pdf");
        std::vector<std::string> arguments{input.string(), "--booklet", booklet.string()};
        if (input == table)
            arguments.insert(arguments.end(), {"--decimal", ",", "--object", "Дом"});
        const TProgramRun run = RunBatchProgram(arguments);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const std::string text = PdfText(booklet);
        const std::vector<std::string> numbers = SheetNumbers(text);
        ASSERT_GE(numbers.size(), 3u) << text; // the list and the two sheets that calculate
        const std::string total = std::to_string(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], "Лист " + std::to_string(i + 1) + " из " + total);
        EXPECT_NE(text.find("Не рассчитан: Укажите длину пролета А."), std::string::npos);
        EXPECT_NE(text.find("Дом"), std::string::npos);
        // The list sheet (the first page) has neither diagram nor report lines of its own.
        const std::string list = text.substr(0, text.find('\f'));
        EXPECT_NE(list.find("СН-3"), std::string::npos) << list;
        EXPECT_EQ(list.find("Результат расчета"), std::string::npos) << list;
        EXPECT_EQ(list.find("эпюр"), std::string::npos) << list;
        texts.push_back(text.substr(text.find("СН-1")));
    }
    // The same booklet whichever road the rows came by (the dates aside, equal minutes apart).
    EXPECT_EQ(SheetNumbers(texts[0]), SheetNumbers(texts[1]));
}

TEST(Booklet, NeverReplacesTheInput) {
    const TScratchDir dir;
    const auto table = dir.Write("roof.csv", RoofTable());
    const TProgramRun run =
        RunBatchProgram({"--decimal", ",", table.string(), "--booklet", table.string()});
    EXPECT_EQ(run.ExitStatus, 3);
    EXPECT_NE(run.Err.find("это входная таблица"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(table), RoofTable());
}

} // namespace
} // namespace kalvera::batch
