// Each row of a table comes out with the window's verdict: the report with
// its numbers, lines and colours, the missing field, or the failure.
#include "batch_program.h"
#include "csv_table.h"
#include "input_table.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace kalvera::batch::testing {
namespace {

// The expectations are written with a comma; this spells them with `symbol`.
std::string Spelled(std::string text, std::string_view symbol) {
    for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1))
        text.replace(at, 1, symbol);
    return text;
}

TCsvTable RunTable(const std::vector<TInputRow> &rows, std::string_view symbol, char delimiter) {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    const TProgramRun run =
        RunBatchProgram({"--decimal", std::string(symbol)}, RenderTable(columns, rows, delimiter));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    return TCsvTable(run.Out, delimiter);
}

const std::array<std::string, 10> kFailingDefaultLines = {
    "Прочность не обеспечена.",
    "По прогибам сечение не проходит.",
    "",
    "Максимальный момент 241,7 кг*м. Несущая способность 195,0 кг*м.",
    "Максимальный прогиб 2,3 см. Допустимый прогиб 1,7 см.",
    "",
    "Расчетные параметры.",
    "Момент сопротивления сечения W = 187,5 см3.",
    "Момент инерции сечения I = 1406,3 см4.",
    "Расчетное сопротивление на изгиб fmd = 10,4 МПа.",
};

struct TNotation {
    const char *Symbol;
    char Delimiter;
};

void PrintTo(const TNotation &notation, std::ostream *out) {
    *out << "decimal '" << notation.Symbol << "', delimiter '" << notation.Delimiter << "'";
}

class DefaultDesign : public ::testing::TestWithParam<TNotation> {};

TEST_P(DefaultDesign, BothLoadModesGiveTheWindowsReports) {
    const auto [symbol, delimiter] = GetParam();
    const TCsvTable table = RunTable({With(DefaultAssembledRow(symbol), {{"id", "assembled"}}),
                                      With(DefaultGivenRow(symbol), {{"id", "given"}})},
                                     symbol, delimiter);
    ASSERT_EQ(table.RowCount(), 2u);

    EXPECT_EQ(table.At(0, "id"), "assembled");
    EXPECT_EQ(table.At(0, "status"), "report");
    EXPECT_EQ(table.At(0, "field"), "");
    EXPECT_EQ(table.At(0, "error"), "");
    EXPECT_EQ(table.At(0, "message"), "");
    EXPECT_EQ(table.At(0, "StrengthOk"), "0");
    EXPECT_EQ(table.At(0, "DeflectionOk"), "0");
    const std::array<std::pair<const char *, const char *>, 8> failingQuantities = {{
        {"Mmax", "241,7"},
        {"Capacity", "195,0"},
        {"Reserve", ""},
        {"Fmax", "2,3"},
        {"Flim", "1,7"},
        {"W", "187,5"},
        {"I", "1406,3"},
        {"fmd", "10,4"},
    }};
    for (const auto &[column, text] : failingQuantities)
        EXPECT_EQ(table.At(0, column), Spelled(text, symbol)) << column;
    for (std::size_t line = 0; line < 10; ++line) {
        const std::string n = std::to_string(line + 1);
        EXPECT_EQ(table.At(0, "line" + n), Spelled(kFailingDefaultLines[line], symbol));
        EXPECT_EQ(table.At(0, "color" + n), "red");
    }

    EXPECT_EQ(table.At(1, "id"), "given");
    EXPECT_EQ(table.At(1, "status"), "report");
    EXPECT_EQ(table.At(1, "StrengthOk"), "1");
    EXPECT_EQ(table.At(1, "DeflectionOk"), "1");
    const std::array<std::pair<const char *, const char *>, 8> passingQuantities = {{
        {"Mmax", "175,0"},
        {"Capacity", "195,0"},
        {"Reserve", "11,43"},
        {"Fmax", "1,6"},
        {"Flim", "1,7"},
        {"W", "187,5"},
        {"I", "1406,3"},
        {"fmd", "10,4"},
    }};
    for (const auto &[column, text] : passingQuantities)
        EXPECT_EQ(table.At(1, column), Spelled(text, symbol)) << column;
    std::array<std::string, 10> passingLines = kFailingDefaultLines;
    passingLines[0] = "Прочность обеспечена.";
    passingLines[1] = "По прогибам сечение проходит.";
    passingLines[3] =
        "Максимальный момент 175,0 кг*м. Несущая способность 195,0 кг*м. Запас 11,43%.";
    passingLines[4] = "Максимальный прогиб 1,6 см. Допустимый прогиб 1,7 см.";
    for (std::size_t line = 0; line < 10; ++line) {
        const std::string n = std::to_string(line + 1);
        EXPECT_EQ(table.At(1, "line" + n), Spelled(passingLines[line], symbol));
        EXPECT_EQ(table.At(1, "color" + n), "green");
    }
}

// A comma delimiter with a comma decimal symbol makes every number a quoted cell.
INSTANTIATE_TEST_SUITE_P(Notations, DefaultDesign,
                         ::testing::Values(TNotation{",", ';'}, TNotation{",", ','},
                                           TNotation{".", ','}, TNotation{".", '\t'}),
                         [](const auto &testInfo) {
                             const std::string delimiter =
                                 testInfo.param.Delimiter == ';'   ? "Semicolon"
                                 : testInfo.param.Delimiter == ',' ? "Comma"
                                                                   : "Tab";
                             return std::string(*testInfo.param.Symbol == ',' ? "DecimalComma"
                                                                              : "DecimalPoint") +
                                    "_" + delimiter;
                         });

TEST(MixedVerdicts, ReserveAndColoursFollowEachVerdict) {
    struct TCase {
        const char *Name;
        const char *Design;
        const char *Normative;
        const char *Mmax;
        const char *Reserve;
        const char *Fmax;
        const char *Colors; // G or R for lines 1 to 10
    };
    const TCase cases[] = {
        {"deflection fails", "100", "400", "87,5", "122,86", "5,0", "GRRRRRRRRR"},
        {"strength fails on exactly 1.25", "400", "100", "350,0", "", "1,3", "RGGRRRRRRR"},
        {"percentage in the exponent form", "0,001", "0,001", "0,0", "2,228561E7", "0,0",
         "GGGGGGGGGG"},
        {"negative loads", "-200", "-130", "-175,0", "-211,43", "-1,6", "GGGGGGGGGG"},
    };
    std::vector<TInputRow> rows;
    for (const TCase &c : cases)
        rows.push_back(With(DefaultGivenRow(","),
                            {{"id", c.Name}, {"LEqr", c.Design}, {"LEqn", c.Normative}}));
    const TCsvTable table = RunTable(rows, ",", ';');
    ASSERT_EQ(table.RowCount(), std::size(cases));

    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const TCase &c = cases[row];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(table.At(row, "status"), "report");
        EXPECT_EQ(table.At(row, "Mmax"), c.Mmax);
        EXPECT_EQ(table.At(row, "Reserve"), c.Reserve);
        EXPECT_EQ(table.At(row, "Fmax"), c.Fmax);
        EXPECT_EQ(table.At(row, "StrengthOk"), c.Colors[0] == 'G' ? "1" : "0");
        const std::string reserve = *c.Reserve ? std::string(" Запас ") + c.Reserve + "%." : "";
        EXPECT_EQ(table.At(row, "line4"), std::string("Максимальный момент ") + c.Mmax +
                                              " кг*м. Несущая способность 195,0 кг*м." + reserve);
        for (std::size_t line = 0; line < 10; ++line)
            EXPECT_EQ(table.At(row, "color" + std::to_string(line + 1)),
                      c.Colors[line] == 'G' ? "green" : "red")
                << "line " << line + 1;
    }
}

TEST(MissingField, NamesTheFirstEmptyFieldOfTheRowsMode) {
    struct TCase {
        const char *Name;
        TInputRow Row;
        const char *Field;
        const char *Message;
    };
    TInputRow allEmpty = DefaultAssembledRow(",");
    for (auto &[column, text] : allEmpty)
        if (column != "CBSort" && column != "CB1")
            text.clear();
    const TCase cases[] = {
        {"all empty", allEmpty, "LEA", "Укажите длину пролета А."},
        {"span B", With(DefaultAssembledRow(","), {{"LEB", ""}}), "LEB",
         "Укажите длину пролета B."},
        {"snow factor", With(DefaultAssembledRow(","), {{"LEYf", ""}}), "LEYf",
         "Укажите коэффициент запаса по снеговой нагрузке."},
        {"both loads", With(DefaultGivenRow(","), {{"LEqr", ""}, {"LEqn", ""}}), "LEqr",
         "Укажите расчетную нагрузку."},
        {"normative load", With(DefaultGivenRow(","), {{"LEqn", ""}}), "LEqn",
         "Укажите нормативную нагрузку."},
    };
    std::vector<TInputRow> rows;
    for (const TCase &c : cases)
        rows.push_back(With(c.Row, {{"id", c.Name}}));
    const TCsvTable table = RunTable(rows, ",", ';');
    ASSERT_EQ(table.RowCount(), std::size(cases));

    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(cases[row].Name);
        EXPECT_EQ(table.At(row, "id"), cases[row].Name);
        EXPECT_EQ(table.At(row, "status"), "missing");
        EXPECT_EQ(table.At(row, "field"), cases[row].Field);
        EXPECT_EQ(table.At(row, "error"), "");
        EXPECT_EQ(table.At(row, "message"), cases[row].Message);
        EXPECT_EQ(table.At(row, "StrengthOk"), "");
        EXPECT_EQ(table.At(row, "Mmax"), "");
        EXPECT_EQ(table.At(row, "line1"), "");
        EXPECT_EQ(table.At(row, "color1"), "");
    }
}

TEST(Failure, EachKindWithItsMessage) {
    struct TCase {
        const char *Name;
        TInputRow Row;
        const char *Kind;
        const char *Message;
        const char *Reason; // the kind explained in Russian
    };
    constexpr const char *kNotANumber = "Текст поля не является числом.";
    const TInputRow assembled = DefaultAssembledRow(",");
    const TInputRow given = DefaultGivenRow(",");
    const TCase cases[] = {
        {"letters", With(assembled, {{"LEA", "abc"}}), "EConvertError",
         "'abc' is not a valid floating point value", kNotANumber},
        {"only blanks", With(assembled, {{"LEA", "   "}}), "EConvertError",
         "'   ' is not a valid floating point value", kNotANumber},
        {"trailing blank in a section size", With(assembled, {{"LEStrH", "150 "}}), "EConvertError",
         "'150 ' is not a valid integer value", kNotANumber},
        {"point where the symbol is a comma", With(assembled, {{"LEYf", "1.6"}}), "EConvertError",
         "'1.6' is not a valid floating point value", kNotANumber},
        {"normative load converted first", With(given, {{"LEqr", "abc"}, {"LEqn", "xyz"}}),
         "EConvertError", "'xyz' is not a valid floating point value", kNotANumber},
        {"battens at zero spacing", With(assembled, {{"LEObrStep", ","}}), "EZeroDivide",
         "Floating point division by zero", "Деление на ноль при расчете."},
        {"both spans zero", With(given, {{"LEA", "0"}, {"LEB", "0"}}), "EInvalidOp",
         "Invalid floating point operation",
         "Недопустимая операция при расчете (например, оба пролета равны нулю)."},
        {"pitch beyond float", With(assembled, {{"LEUgol", "1e39"}}), "EOverflow",
         "Floating point overflow",
         "Значение выходит за пределы диапазона чисел с плавающей точкой."},
    };
    std::vector<TInputRow> rows;
    for (const TCase &c : cases)
        rows.push_back(With(c.Row, {{"id", c.Name}}));
    const TCsvTable table = RunTable(rows, ",", ';');
    ASSERT_EQ(table.RowCount(), std::size(cases));

    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(cases[row].Name);
        EXPECT_EQ(table.At(row, "id"), cases[row].Name);
        EXPECT_EQ(table.At(row, "status"), "error");
        EXPECT_EQ(table.At(row, "field"), "");
        EXPECT_EQ(table.At(row, "error"), cases[row].Kind);
        EXPECT_EQ(table.At(row, "message"), cases[row].Message);
        EXPECT_EQ(table.At(row, "reason"), cases[row].Reason);
        EXPECT_EQ(table.At(row, "DeflectionOk"), "");
        EXPECT_EQ(table.At(row, "Capacity"), "");
        EXPECT_EQ(table.At(row, "line10"), "");
    }
}

TEST(Warnings, ImplausibleRowsSayWhatInTheirOwnColumn) {
    const TCsvTable table = RunTable(
        {With(DefaultGivenRow(","), {{"id", "plausible"}}),
         With(DefaultGivenRow(","), {{"id", "steep"}, {"LEUgol", "100"}}),
         With(DefaultGivenRow(","), {{"id", "negative"}, {"LEB", "-800"}, {"LEqr", "-200"}}),
         With(DefaultGivenRow(","), {{"id", "uplift"}, {"LEA", "5000"}, {"LEB", "800"}}),
         With(DefaultGivenRow(","), {{"id", "no report"}, {"LEA", ""}})},
        ",", ';');
    ASSERT_EQ(table.RowCount(), 5u);
    EXPECT_EQ(table.At(0, "warnings"), "");
    EXPECT_EQ(table.At(1, "warnings"), "Угол наклона 100° вне интервала (0°, 90°).");
    EXPECT_EQ(table.At(2, "warnings"),
              "Пролет В, мм: -800 — не больше нуля. q(расч), кг/м: -200 — не больше нуля.");
    EXPECT_TRUE(
        table.At(3, "warnings").starts_with("Заданная нагрузка на обоих пролетах: реакция RC⊥ = "))
        << table.At(3, "warnings");
    EXPECT_NE(table.At(3, "warnings").find("отрывается от опоры C"), std::string::npos);
    // Snow on one span only lifts the default assembled rafter off C, which the uniform case hides.
    const TCsvTable assembled =
        RunTable({With(DefaultAssembledRow(","), {{"id", "one side"}})}, ",", ';');
    EXPECT_TRUE(assembled.At(0, "warnings").starts_with("Снег только на пролете А: реакция RC⊥ = "))
        << assembled.At(0, "warnings");
    EXPECT_EQ(table.At(4, "warnings"), "");
    // Only a failed calculation has a reason.
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        EXPECT_EQ(table.At(row, "reason"), "") << row;
    // The report itself is the window's, warnings or not.
    EXPECT_EQ(table.At(1, "status"), "report");
}

} // namespace
} // namespace kalvera::batch::testing
