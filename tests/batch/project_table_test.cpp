// A roof as a project file and as a table: the window's Russian captions
// name the columns as well as the controls' names do, a table becomes a
// project and a project runs as the table it stands for.
#include "batch/batch_program.h"
#include "batch/csv_table.h"
#include "batch/header_names.h"
#include "batch/input_table.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kalvera::batch {
namespace {

using namespace kalvera::batch::testing;

// The controls' names and the window's captions, as a Russian spreadsheet's header writes them.
const std::vector<std::pair<std::string, std::string>> kRussianHeader = {
    {"id", "МАРКА"},
    {"LEA", "Пролет А, мм"},
    {"LEB", "пролет в, мм"},
    {"LEUgol", " Угол наклона, град "},
    {"LEStrB", "Ширина сечения ноги, мм"},
    {"LEStrH", "ВЫСОТА СЕЧЕНИЯ НОГИ, ММ"},
    {"LEStrStep", "Шаг стропил, мм"},
    {"LEObrB", "Ширина обрешетки, мм"},
    {"LEObrH", "Высота обрешетки, мм"},
    {"LEObrStep", "Шаг обрешетки, мм"},
    {"LEPokr", "Покрытие, кг/м2"},
    {"LESnow", "Снеговая, кг/м2"},
    {"LEYf", "Коэф. запаса для снега"},
    {"LEqr", "Q(РАСЧ), КГ/М"},
    {"LEqn", "q(норм), кг/м"},
    {"CBSort", "Сорт древесины"},
    {"CB1", "Считать по заданным значениям нагрузки"},
};

const std::vector<TInputRow> kRoof = {
    With(DefaultAssembledRow(","), {{"id", "СН-1"}}),
    With(DefaultAssembledRow(","), {{"id", "СН-2"}, {"LEA", "4200"}, {"LEB", "1800"}}),
    With(DefaultGivenRow(","), {{"id", "СН-3"}}),
    With(DefaultAssembledRow(","), {{"id", "СН-4"}, {"LEStrH", "200"}, {"CBSort", "1"}}),
};

std::string Table(bool russian) {
    std::vector<std::string> columns;
    std::vector<TInputRow> rows = kRoof;
    for (const auto &[name, caption] : kRussianHeader)
        columns.push_back(russian ? caption : name);
    if (russian)
        for (TInputRow &row : rows)
            for (const auto &[name, caption] : kRussianHeader)
                row[caption] = row[name];
    return RenderTable(columns, rows, ';');
}

// What a run says of each row, by the columns every run has.
std::vector<std::string> Verdicts(const TCsvTable &table, const std::string &idColumn) {
    std::vector<std::string> verdicts;
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        verdicts.push_back(table.At(row, idColumn) + " " + table.At(row, "status") + " " +
                           table.At(row, "line1") + " " + table.At(row, "line2") + " " +
                           table.At(row, "Mmax") + " " + table.At(row, "warnings"));
    return verdicts;
}

TEST(RussianHeader, NamesTheColumnsAsTheControlsNamesDo) {
    const TProgramRun plain = RunBatchProgram({"--decimal", ","}, Table(false));
    const TProgramRun russian = RunBatchProgram({"--decimal", ","}, Table(true));
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
    ASSERT_EQ(russian.ExitStatus, 0) << russian.Err;
    const TCsvTable a(plain.Out, ';');
    const TCsvTable b(russian.Out, ';');
    ASSERT_EQ(a.RowCount(), 4u);
    EXPECT_EQ(Verdicts(b, "МАРКА"), Verdicts(a, "id"));
}

TEST(HeaderNames, FoldTheWindowsWordsAndKeepTheControlsNamesExact) {
    EXPECT_EQ(FoldedName("  ПРОЛЕТ А, ММ "), "пролет а, мм");
    EXPECT_EQ(FoldedName("ЁЛКА Ѐ Ђ Џ"), "ёлка ѐ ђ џ");
    EXPECT_EQ(FoldedName("Tab\tAND"), "tab\tand");
    EXPECT_EQ(HeaderColumn("lea").Kind, THeaderKind::Other); // the controls' names as written
    EXPECT_EQ(HeaderColumn("cbsort").Kind, THeaderKind::Other);
    EXPECT_EQ(HeaderColumn("ID").Kind, THeaderKind::Id);
    EXPECT_EQ(HeaderColumn("Марка элемента").Kind, THeaderKind::Mark);
    EXPECT_EQ(HeaderColumn("объект").Kind, THeaderKind::Object);
    EXPECT_EQ(HeaderColumn("Примечание").Kind, THeaderKind::Other);
    const THeaderColumn snow = HeaderColumn("снеговая, кг/м2");
    EXPECT_EQ(snow.Kind, THeaderKind::Field);
    EXPECT_EQ(snow.Field, TInputField::LESnow);
}

TEST(Project, ATableBecomesAProjectThatRunsAsTheTableDid) {
    const TScratchDir dir;
    const auto table = dir.Write("roof.csv", Table(true));
    const auto project = dir.Path() / "roof.kalvera";
    const TProgramRun made =
        RunBatchProgram({table.string(), "--object", "Дом на Садовой", "--designer", "Иванов",
                         "--to-project", project.string()});
    ASSERT_EQ(made.ExitStatus, 0) << made.Err;
    EXPECT_EQ(made.Out, "");
    const auto read = ReadProject(ReadFile(project));
    ASSERT_TRUE(std::holds_alternative<TProject>(read)) << std::get<TProjectError>(read).Message;
    const TProject &roof = std::get<TProject>(read);
    EXPECT_EQ(roof.Object, "Дом на Садовой");
    EXPECT_EQ(roof.Designer, "Иванов");
    ASSERT_EQ(roof.Elements.size(), 4u);
    EXPECT_EQ(roof.Elements[1].Mark, "СН-2");
    EXPECT_EQ(roof.Elements[1].Request.Text(TInputField::LEA), "4200");
    EXPECT_EQ(roof.Elements[1].Request.DecimalSymbol, ",");
    EXPECT_TRUE(roof.Elements[2].Request.GivenLoads);
    EXPECT_EQ(roof.Elements[3].Request.Sort, "1");

    const TProgramRun csv = RunBatchProgram({"--decimal", ",", table.string()});
    const TProgramRun run = RunBatchProgram({project.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(Verdicts(TCsvTable(run.Out, ';'), "Марка"),
              Verdicts(TCsvTable(csv.Out, ';'), "МАРКА"));
}

struct TRefusal {
    const char *name;
    std::string table; // the input; a name ending in .kalvera is read as a project
    bool project;
    std::vector<std::string> arguments;
    int status;
    std::string message;
};

class Refusals : public ::testing::TestWithParam<TRefusal> {};

TEST_P(Refusals, SayWhyAndWriteNothing) {
    const TScratchDir dir;
    const auto input =
        dir.Write(GetParam().project ? "roof.kalvera" : "roof.csv", GetParam().table);
    std::vector<std::string> arguments{input.string()};
    for (std::string argument : GetParam().arguments) {
        if (argument == "INPUT")
            argument = input.string();
        if (argument == "OUT")
            argument = (dir.Path() / "out.kalvera").string();
        arguments.push_back(argument);
    }
    const std::vector<std::string> before = dir.Files();
    const TProgramRun run = RunBatchProgram(arguments);
    EXPECT_EQ(run.ExitStatus, GetParam().status);
    EXPECT_NE(run.Err.find(GetParam().message), std::string::npos) << run.Err;
    EXPECT_EQ(dir.Files(), before);
    EXPECT_EQ(ReadFile(input), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Refusals,
    ::testing::Values(
        TRefusal{"BrokenProject",
                 "{\"format\": \"kalvera-project\", \"version\": 2}",
                 true,
                 {},
                 2,
                 "roof.kalvera: Файл проекта записан в формате версии 2; эта программа читает "
                 "версию 1."},
        TRefusal{"NotJson", "LEA;LEB\n1;2\n", true, {}, 2, "roof.kalvera: Файл проекта поврежден"},
        TRefusal{"MarkTwice",
                 RenderTable({"id", "LEA", "LEB", "LEUgol", "LEStrB", "LEStrH", "LEStrStep",
                              "LEObrB", "LEObrH", "LEObrStep", "LEPokr", "LESnow", "LEYf", "LEqr",
                              "LEqn", "CBSort", "CB1"},
                             {With(DefaultAssembledRow(","), {{"id", "A"}}),
                              With(DefaultAssembledRow(","), {{"id", "A"}})},
                             ';'),
                 false,
                 {"--to-project", "OUT"},
                 2,
                 "line 3: the mark A stands on line 2 too"},
        TRefusal{"ProjectOntoTheInput",
                 Table(false),
                 false,
                 {"--to-project", "INPUT"},
                 3,
                 "это входная таблица"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace kalvera::batch
