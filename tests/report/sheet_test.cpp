// The calculation sheet's content for the two worked examples (the window's
// defaults, assembled and given loads), with both decimal symbols.
#include "report/recording_report_box.h"
#include "report/sheet_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

struct TExpectedRow {
    std::string_view Label; // "#" stands for the decimal symbol
    std::string_view Value; // "#" stands for the decimal symbol
    std::string_view Unit;
};

std::string Spelled(std::string_view text, std::string_view symbol) {
    std::string spelled;
    for (char c : text) {
        if (c == '#')
            spelled += symbol;
        else
            spelled += c;
    }
    return spelled;
}

struct TSheetCase {
    const char *Name;
    bool GivenLoads;
    const char *Symbol;
    std::vector<std::string_view> InputLabels;
    std::vector<TExpectedRow> Rows;
};

const std::vector<std::string_view> kAssembledInputs{"Пролет А, мм",
                                                     "Пролет В, мм",
                                                     "Угол наклона, град",
                                                     "Ширина сечения ноги, мм",
                                                     "Высота сечения ноги, мм",
                                                     "Шаг стропил, мм",
                                                     "Ширина обрешетки, мм",
                                                     "Высота обрешетки, мм",
                                                     "Шаг обрешетки, мм",
                                                     "Покрытие, кг/м2",
                                                     "Снеговая, кг/м2",
                                                     "Коэф. надежности для снега γf,s",
                                                     "Сорт древесины",
                                                     "Нагрузки"};
const std::vector<std::string_view> kGivenInputs{"q(расч), кг/м",
                                                 "q(норм), кг/м",
                                                 "Пролет А, мм",
                                                 "Пролет В, мм",
                                                 "Угол наклона, град",
                                                 "Ширина сечения ноги, мм",
                                                 "Высота сечения ноги, мм",
                                                 "Сорт древесины",
                                                 "Нагрузки"};

// Rows both worked examples share: the same geometry and section. Each
// result was redone by hand from the substituted values printed before it.
const std::vector<TExpectedRow> kSharedRows{
    {"Угол наклона, град", "30", ""},
    {"cos α = cos 30°", "0#86603", ""},
    {"Пролет А по скату LA = A / cos α = 3 / 0#86603", "3#4641", "м"},
    {"Пролет В по скату LB = B / cos α = 2 / 0#86603", "2#3094", "м"},
    {"W = b·h² / 6 (b, h в см) = 5·15² / 6", "187#50", "см³"},
    {"I = b·h³ / 12 = 5·15³ / 12", "1406#3", "см⁴"},
    {"Сопротивление изгибу по таблице fm (сорт 2, класс размеров 3: 50 × 150 мм)", "13", "МПа"},
    {"fm.d = kmod·fm = 0#8·13", "10#4", "МПа"},
    {"Несущая способность Mнес = fm.d·W·0#1 = 10#4·187#50·0#1", "195#00", "кг·м"},
    {"Модуль упругости E = E₀·kmod = 10000·0#8 = 8000 МПа, или в кг/см² (1 кг = 10 Н)", "80000",
     "кг/см²"},
    {"Расчетный пролет L = наибольший из LA, LB", "346#41", "см"},
    {"Предельный прогиб fu = L / 200 = 346#41 / 200", "1#73", "см"},
};

std::vector<TExpectedRow> WithShared(std::vector<TExpectedRow> rows) {
    rows.insert(rows.end(), kSharedRows.begin(), kSharedRows.end());
    return rows;
}

const std::vector<TExpectedRow> kAssembledRows = WithShared({
    {"Коэф. надежности для снега γf,s", "1#6", ""},
    {"Нагрузки", "собраны", ""},
    {"Стропильная нога gстр = b·h·ρ / cos α = 0#05·0#15·600 / 0#86603", "5#1962", "кг/м"},
    {"Обрешетка gобр = bобр·hобр·ρ·s / (sобр·cos α) = 0#1·0#032·600·1#2 / (0#35·0#86603)", "7#6012",
     "кг/м"},
    {"Покрытие gпокр = p·s / cos α = 10·1#2 / 0#86603", "13#856", "кг/м"},
    {"Коэффициент перехода для снега μ = 1 − (α − 25) / 35 = 1 − (30 − 25) / 35", "0#85714", ""},
    {"Снеговая S = S₀·k·μ·s = 120·1#25·0#85714·1#2   (k = 1#25: α в пределах 20…30°)", "154#29",
     "кг/м"},
    {"Нормативная qн = gстр + gобр + gпокр + S = 5#1962 + 7#6012 + 13#856 + 154#29", "180#94",
     "кг/м"},
    {"Расчетная qр = γf·(gстр + gобр + gпокр) + γf,s·S = 1#1·(5#1962 + 7#6012 + 13#856) + "
     "1#6·154#29",
     "276#18", "кг/м"},
    {"qн⊥ = qн·cos²α = 180#94·0#86603²", "135#70", "кг/м"},
    {"qр⊥ = qр·cos²α = 276#18·0#86603²", "207#13", "кг/м"},
    {"Момент над опорой B: M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 207#13·(3#4641³ + 2#3094³) / "
     "(8·(3#4641 + 2#3094))",
     "241#65", "кг·м"},
    {"Реакция RA⊥ (перпендикулярно скату) = qр⊥·LA / 2 − M / LA = 207#13·3#4641 / 2 − 241#65 / "
     "3#4641",
     "289#00", "кг"},
    {"Реакция RC⊥ (перпендикулярно скату) = qр⊥·LB / 2 − M / LB = 207#13·2#3094 / 2 − 241#65 / "
     "2#3094",
     "134#54", "кг"},
    {"Реакция RB⊥ (перпендикулярно скату) = qр⊥·(LA + LB) − RA⊥ − RC⊥ = 207#13·(3#4641 + 2#3094) − "
     "289#00 − 134#54",
     "772#34", "кг"},
    {"σm.d = 10·M / W = 10·241#65 / 187#50", "12#888", "МПа"},
    {"σm.d / fm.d = 12#888 / 10#4", "1#239", ""},
    {"Вывод: σm.d = 12#888 МПа ≥ fm.d = 10#4 МПа — прочность не обеспечена, запаса нет.", "", ""},
    {"Прогиб f = 5·qн⊥·0#01·L⁴ / (384·E·I) = 5·135#70·0#01·346#41⁴ / (384·80000·1406#3)", "2#26",
     "см"},
    {"f / fu = 2#26 / 1#73", "1#31", ""},
    {"Прогиб в долях пролета", "L / 153", ""},
    {"Вывод: f = 2#26 см ≥ fu = 1#73 см (L / 153 при пределе L / 200) — по прогибам сечение не "
     "проходит.",
     "", ""},
});

const std::vector<TExpectedRow> kGivenRows = WithShared({
    {"q(расч), кг/м", "200", ""},
    {"q(норм), кг/м", "130", ""},
    {"Нагрузки", "заданы", ""},
    {"Нормативная нагрузка qн (задана)", "130", "кг/м"},
    {"Расчетная нагрузка qр (задана)", "200", "кг/м"},
    {"qн⊥ = qн·cos²α = 130#00·0#86603²", "97#500", "кг/м"},
    {"qр⊥ = qр·cos²α = 200#00·0#86603²", "150#00", "кг/м"},
    {"Момент над опорой B: M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 150#00·(3#4641³ + 2#3094³) / "
     "(8·(3#4641 + 2#3094))",
     "175#00", "кг·м"},
    {"Реакция RA⊥ (перпендикулярно скату) = qр⊥·LA / 2 − M / LA = 150#00·3#4641 / 2 − 175#00 / "
     "3#4641",
     "209#29", "кг"},
    {"Реакция RC⊥ (перпендикулярно скату) = qр⊥·LB / 2 − M / LB = 150#00·2#3094 / 2 − 175#00 / "
     "2#3094",
     "97#428", "кг"},
    {"Реакция RB⊥ (перпендикулярно скату) = qр⊥·(LA + LB) − RA⊥ − RC⊥ = 150#00·(3#4641 + 2#3094) − "
     "209#29 − 97#428",
     "559#31", "кг"},
    {"σm.d = 10·M / W = 10·175#00 / 187#50", "9#3333", "МПа"},
    {"σm.d / fm.d = 9#3333 / 10#4", "0#8974", ""},
    {"Запас (fm.d − σm.d) / σm.d = (10#4 − 9#3333) / 9#3333", "11#43", "%"},
    {"Вывод: σm.d = 9#3333 МПа < fm.d = 10#4 МПа — прочность обеспечена.", "", ""},
    {"Прогиб f = 5·qн⊥·0#01·L⁴ / (384·E·I) = 5·97#500·0#01·346#41⁴ / (384·80000·1406#3)", "1#63",
     "см"},
    {"f / fu = 1#63 / 1#73", "0#938", ""},
    {"Прогиб в долях пролета", "L / 213", ""},
    {"Вывод: f = 1#63 см < fu = 1#73 см (L / 213 при пределе L / 200) — по прогибам сечение "
     "проходит.",
     "", ""},
});

class SheetContent : public testing::TestWithParam<TSheetCase> {
  protected:
    void SetUp() override {
        request_ = DefaultRequest(GetParam().Symbol);
        request_.GivenLoads = GetParam().GivenLoads;
        TRecordingReportBox box;
        const TCalculationOutcome outcome = Calculate(request_);
        ReportOutcome(outcome, request_.DecimalSymbol, box);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
        record_ = std::get<TCalculation>(outcome);
        screen_ = box.Lines();
        sheet_ = BuildSheet(request_, record_, {2026, 3, 7, 9, 5});
    }

    std::vector<const TSheetRow *> RowsLabelled(const std::string &label) const {
        std::vector<const TSheetRow *> found;
        for (const TSheetSection &section : sheet_.Sections)
            for (const TSheetRow &row : section.Rows)
                if (row.Label == label)
                    found.push_back(&row);
        return found;
    }

    std::vector<std::string> DiagramLabels() const {
        std::vector<std::string> labels;
        for (const TDiagramLabel &label : sheet_.DiagramLayout.Labels)
            labels.push_back(label.Text);
        return labels;
    }

    std::string LabelStarting(std::string_view start) const {
        for (const TDiagramLabel &label : sheet_.DiagramLayout.Labels)
            if (label.Text.starts_with(start))
                return label.Text;
        return "(no label starting " + std::string(start) + ")";
    }

    std::string AllText() const {
        std::string text;
        for (const TSheetSection &section : sheet_.Sections) {
            text += section.Title + "\n";
            for (const TSheetRow &row : section.Rows)
                text += row.Label + " " + row.Value + " " + row.Unit + "\n";
        }
        return text;
    }

    TRafterRequest request_;
    TCalculation record_;
    std::vector<TReportLine> screen_;
    TSheet sheet_;
};

TEST_P(SheetContent, HeaderNamesTheProgramAndTheTimeOfTheCalculation) {
    EXPECT_EQ(sheet_.Title, "Расчет стропильной ноги по двухпролетной неразрезной схеме");
    EXPECT_EQ(sheet_.Program, "Кальвера 1.0.1");
    EXPECT_EQ(sheet_.Stamp, "Дата расчета: 07.03.2026 09:05");
}

TEST_P(SheetContent, InputsAreTheFieldsOfTheModeInFormOrder) {
    ASSERT_FALSE(sheet_.Sections.empty());
    const TSheetSection &inputs = sheet_.Sections.front();
    EXPECT_EQ(inputs.Title, "Исходные данные (значения, принятые в расчет)");
    std::vector<std::string_view> labels;
    for (const TSheetRow &row : inputs.Rows)
        labels.push_back(row.Label);
    EXPECT_EQ(labels, GetParam().InputLabels);
}

TEST_P(SheetContent, EveryExpectedRowAppearsOnceWithItsValue) {
    const std::string symbol = GetParam().Symbol;
    for (const TExpectedRow &expected : GetParam().Rows) {
        const std::string label = Spelled(expected.Label, symbol);
        SCOPED_TRACE(label);
        const auto rows = RowsLabelled(label);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->Value, Spelled(expected.Value, symbol));
        EXPECT_EQ(rows[0]->Unit, expected.Unit);
    }
}

TEST_P(SheetContent, ReportLinesAreTheScreensAndTheSupportMomentKeepsItsText) {
    EXPECT_EQ(sheet_.Report, screen_);
    const TPrintedQuantities printed = PrintQuantities(record_.Result, GetParam().Symbol);
    EXPECT_EQ(
        DiagramLabels(),
        (std::vector<std::string>{
            Spelled(GetParam().GivenLoads ? "qр⊥ = 150#0 кг/м" : "qр⊥ = 207#1 кг/м",
                    GetParam().Symbol),
            LabelStarting("RA⊥ = "), LabelStarting("RB⊥ = "), LabelStarting("RC⊥ = "),
            Spelled("LA = 3#464 м", GetParam().Symbol), Spelled("LB = 2#309 м", GetParam().Symbol),
            "MB = " + printed.Mmax, LabelStarting(GetParam().GivenLoads ? "146" : "201"),
            LabelStarting(GetParam().GivenLoads ? "31" : "43")}));
}

TEST_P(SheetContent, DiagramLabelsTheSpanPeaksAndReactionsOfTheSameBeam) {
    // Worked by hand from the sheet's own values: R_A = q LA / 2 - M / LA.
    const bool given = GetParam().GivenLoads;
    const std::string symbol = GetParam().Symbol;
    EXPECT_EQ(LabelStarting("RA⊥ = "),
              Spelled(given ? "RA⊥ = 209#3 кг" : "RA⊥ = 289#0 кг", symbol));
    EXPECT_EQ(LabelStarting("RB⊥ = "),
              Spelled(given ? "RB⊥ = 559#3 кг" : "RB⊥ = 772#3 кг", symbol));
    EXPECT_EQ(LabelStarting("RC⊥ = "),
              Spelled(given ? "RC⊥ = 97#43 кг" : "RC⊥ = 134#5 кг", symbol));
    EXPECT_EQ(LabelStarting(given ? "146" : "201"), Spelled(given ? "146#0" : "201#6", symbol));
    EXPECT_EQ(LabelStarting(given ? "31" : "43"), Spelled(given ? "31#64" : "43#69", symbol));
    ASSERT_FALSE(sheet_.Diagram.Curve.empty());
    EXPECT_EQ(sheet_.Diagram.SupportMoment, record_.Result.Mmax);
}

TEST_P(SheetContent, NamesTheBasisAndWhatWasNotChecked) {
    const std::string text = AllText();
    for (const char *needed : {"СНБ 5.05.01-2000",
                               "(7.21)",
                               "L / 200",
                               "неразрезная балка на трех опорах",
                               "равномерно распределена по обоим пролетам",
                               "на большем пролете L",
                               "kmod = ",
                               "E = 10000 МПа",
                               "плотность древесины 600 кг/м³",
                               "1 кг = 10 Н",
                               "Не проверялось",
                               "Срез (скалывание) над средней опорой",
                               "смятие на опорах",
                               "устойчивость сжатой кромки",
                               "сжатие с изгибом",
                               "ветер",
                               "обрешетка",
                               "врубка",
                               "σm.d < fm.d",
                               "f < fu",
                               "перпендикулярные скату",
                               "R = R⊥ / cos α",
                               "не округляются"})
        EXPECT_NE(text.find(needed), std::string::npos) << needed;
    // The typed loads cannot be split into snow and dead load: nothing to warn about. The
    // assembled default lifts off C under snow on span A only.
    std::vector<std::string> warnings;
    for (const TSheetSection &section : sheet_.Sections)
        if (section.Title == "Внимание")
            for (const TSheetRow &row : section.Rows)
                warnings.push_back(row.Label);
    if (GetParam().GivenLoads) {
        EXPECT_TRUE(warnings.empty());
        EXPECT_NE(text.find("односторонняя снеговая нагрузка (нагрузки заданы)"),
                  std::string::npos);
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with("Снег только на пролете А: реакция RC⊥ = "))
            << warnings[0];
    }
}

TEST_P(SheetContent, OtherDecimalSymbolNeverAppearsInANumber) {
    const char other = GetParam().Symbol[0] == ',' ? '.' : ',';
    for (const TSheetSection &section : sheet_.Sections)
        for (const TSheetRow &row : section.Rows) {
            const auto at = row.Value.find(other);
            EXPECT_EQ(at, std::string::npos) << row.Label << " | " << row.Value;
        }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SheetContent,
    testing::Values(TSheetCase{"AssembledComma", false, ",", kAssembledInputs, kAssembledRows},
                    TSheetCase{"AssembledPoint", false, ".", kAssembledInputs, kAssembledRows},
                    TSheetCase{"GivenComma", true, ",", kGivenInputs, kGivenRows},
                    TSheetCase{"GivenPoint", true, ".", kGivenInputs, kGivenRows}),
    [](const testing::TestParamInfo<TSheetCase> &row) { return std::string(row.param.Name); });

} // namespace
} // namespace kalvera
