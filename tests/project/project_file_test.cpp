// The project file round trip and its strict reading: every malformed file
// ends in a message naming what is wrong, and the files the tests write are
// kept for the schema check (project_schema in CTest).
#include "calc/calculation.h"
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace kalvera {
namespace {

TProject SampleProject() {
    TProject project{"Дом на Садовой, 12", "Иванов И. И.", "Петров П. П.", {}};
    TProjectElement first{"СН-1", DefaultRequest(","), 40};
    TProjectElement second{"СН-2 «угловая»", DefaultRequest("."), 0};
    second.Request.GivenLoads = true;
    second.Request.Sort = "3";
    second.Request.Text(TInputField::LEA) = "4200";
    second.Request.Text(TInputField::LEqr) = " 222.8571 "; // kept as typed, spaces and all
    TProjectElement third{"\"кавычки\" \\ и \n перевод строки", DefaultRequest(","), 75};
    third.Request.Text(TInputField::LEB) = "";
    project.Elements = {first, second, third};
    return project;
}

// Where the tests leave what they wrote, for the schema check.
void KeepForSchemaCheck(const std::string &name, const std::string &text) {
    const char *folder = std::getenv("KALVERA_PROJECT_SAMPLES");
    if (folder == nullptr)
        return;
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (name + ".kalvera"), std::ios::binary) << text;
}

TEST(ProjectFile, RoundTripKeepsEveryTextAndCalculatesAlike) {
    const TProject project = SampleProject();
    const std::string text = WriteProject(project);
    KeepForSchemaCheck("sample", text);
    const auto read = ReadProject(text);
    ASSERT_TRUE(std::holds_alternative<TProject>(read)) << std::get<TProjectError>(read).Message;
    const TProject &back = std::get<TProject>(read);
    EXPECT_EQ(back.Object, project.Object);
    EXPECT_EQ(back.Designer, project.Designer);
    EXPECT_EQ(back.Checker, project.Checker);
    ASSERT_EQ(back.Elements.size(), project.Elements.size());
    for (std::size_t i = 0; i < back.Elements.size(); ++i) {
        const TProjectElement &a = project.Elements[i];
        const TProjectElement &b = back.Elements[i];
        EXPECT_EQ(b.Mark, a.Mark);
        EXPECT_EQ(b.Request.Texts, a.Request.Texts);
        EXPECT_EQ(b.Request.Sort, a.Request.Sort);
        EXPECT_EQ(b.Request.GivenLoads, a.Request.GivenLoads);
        EXPECT_EQ(b.Request.DecimalSymbol, a.Request.DecimalSymbol);
        EXPECT_EQ(b.SmallestWidth, a.SmallestWidth);
    }
    // Written again, the same bytes: the file is a function of the project.
    EXPECT_EQ(WriteProject(back), text);
    const auto first = Calculate(back.Elements[0].Request);
    ASSERT_TRUE(std::holds_alternative<TCalculation>(first));
    EXPECT_EQ(std::get<TCalculation>(first).Result.Mmax,
              std::get<TCalculation>(Calculate(DefaultRequest(","))).Result.Mmax);
}

TEST(ProjectFile, StrayBytesInATextAreReplacedNotLost) {
    TProject project = SampleProject();
    project.Object = "Дом \xff\xfe на углу";
    const std::string text = WriteProject(project);
    KeepForSchemaCheck("stray-bytes", text);
    const auto read = ReadProject(text);
    ASSERT_TRUE(std::holds_alternative<TProject>(read));
    EXPECT_EQ(std::get<TProject>(read).Object, "Дом \uFFFD\uFFFD на углу");
}

// The sample with one piece of its text replaced.
std::string Edited(std::string_view from, std::string_view to) {
    std::string text = WriteProject(SampleProject());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct TMalformed {
    const char *name;
    std::string text;
    std::string message;
};

class MalformedProject : public testing::TestWithParam<TMalformed> {};

TEST_P(MalformedProject, IsRefusedWithItsReason) {
    const auto read = ReadProject(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<TProjectError>(read));
    EXPECT_EQ(std::get<TProjectError>(read).Message, GetParam().message);
}

std::string Nested(int depth) {
    return std::string("{\"format\":\"kalvera-project\",\"version\":1,\"elements\":") +
           std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedProject,
    testing::Values(
        TMalformed{"Empty", "",
                   "Файл проекта поврежден: строка 1 не читается как JSON в кодировке UTF-8."},
        TMalformed{"CutShort", WriteProject(SampleProject()).substr(0, 200),
                   "Файл проекта поврежден: строка 9 не читается как JSON в кодировке UTF-8."},
        TMalformed{"NotUtf8", Edited("Иванов", "\xc8\xe2\xe0\xed\xee\xe2"),
                   "Файл проекта поврежден: строка 5 не читается как JSON в кодировке UTF-8."},
        TMalformed{"NotAnObject", "[]", "Файл проекта — не объект JSON."},
        TMalformed{
            "OtherFormat", Edited("kalvera-project", "calc-project"),
            "Это не файл проекта Кальверы: нет поля «format» со значением «kalvera-project»."},
        TMalformed{"NewerVersion", Edited("\"version\": 1", "\"version\": 2"),
                   "Файл проекта записан в формате версии 2; эта программа читает версию 1."},
        TMalformed{"NoVersion", Edited("\"version\": 1", "\"versio\": 1"),
                   "В файле проекта нет номера версии формата."},
        TMalformed{"UnknownKey", Edited("\"checker\"", "\"inspector\""),
                   "Проект: неизвестное поле «inspector»."},
        TMalformed{"KeyTwice", Edited("\"designer\"", "\"object\""),
                   "Файл проекта называет поле «object» дважды в одном объекте."},
        TMalformed{"MarkMissing", Edited("\"mark\": \"СН-1\"", "\"note\": \"СН-1\""),
                   "Элемент 1: неизвестное поле «note»."},
        TMalformed{"MarkEmpty", Edited("\"mark\": \"СН-1\"", "\"mark\": \"\""),
                   "Элемент 1 без марки."},
        TMalformed{"MarkTwice", Edited("\"СН-2 «угловая»\"", "\"СН-1\""),
                   "Марка «СН-1» повторяется: элементы 1 и 2."},
        TMalformed{"FieldNotAText", Edited("\"LEA\": \"3000\"", "\"LEA\": 3000"),
                   "Элемент «СН-1»: поле «LEA» — не текст."},
        TMalformed{"FieldMissing", Edited("\"LEA\": \"3000\",", ""),
                   "Элемент «СН-1»: нет поля ввода «LEA»."},
        TMalformed{"FieldUnknown", Edited("\"LEA\": \"3000\"", "\"LEZ\": \"3000\""),
                   "Элемент «СН-1»: неизвестное поле ввода «LEZ»."},
        TMalformed{"ModeNotABoolean", Edited("\"givenLoads\": false", "\"givenLoads\": 0"),
                   "Элемент «СН-1»: поле «givenLoads» — не true и не false."},
        TMalformed{"StrangeSymbol", Edited("\"decimalSymbol\": \",\"", "\"decimalSymbol\": \";\""),
                   "Элемент «СН-1»: десятичный знак «;» — не запятая и не точка."},
        TMalformed{"WidthNegative", Edited("\"smallestWidth\": 40", "\"smallestWidth\": -1"),
                   "Элемент «СН-1»: наименьшая толщина — не целое число от 0 до 10000 мм."},
        TMalformed{"TooDeep", Nested(4),
                   "Файл проекта вложен глубже, чем позволяет формат (4 уровня)."},
        TMalformed{"FarTooDeep", Nested(100000),
                   "Файл проекта вложен глубже, чем позволяет формат (4 уровня)."},
        TMalformed{"TooLarge", std::string(kLargestProjectBytes + 1, ' '),
                   "Файл проекта больше 16 МБ: это не проект Кальверы."}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ProjectFile, AnEmptyProjectIsAProject) {
    const TProject empty;
    const std::string text = WriteProject(empty);
    KeepForSchemaCheck("empty", text);
    const auto read = ReadProject(text);
    ASSERT_TRUE(std::holds_alternative<TProject>(read));
    EXPECT_TRUE(std::get<TProject>(read).Elements.empty());
}

} // namespace
} // namespace kalvera
