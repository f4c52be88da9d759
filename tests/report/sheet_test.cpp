// The calculation sheet's content for the two worked examples (the window's
// defaults, assembled and given loads), with both decimal symbols.
#include "report/recording_report_box.h"
#include "report/sheet.h"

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
                                                     "Коэф. запаса для снега",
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

// Rows both worked examples share: the same geometry and section.
const std::vector<TExpectedRow> kSharedRows{
    {"Угол наклона, град", "30", ""},
    {"cos α", "0#8660", ""},
    {"Пролет А по скату LA", "3#464", "м"},
    {"Пролет В по скату LB", "2#309", "м"},
    {"Сечение b × h", "50 × 150", "мм"},
    {"W = b·h²/6", "187#5", "см³"},
    {"I = b·h³/12", "1406#3", "см⁴"},
    {"Класс размеров сечения", "3", ""},
    {"Сопротивление Rи, сорт 2", "13#00", "МПа"},
    {"kmod", "0#8", ""},
    {"fmd = Rи·kmod", "10#4", "МПа"},
    {"Несущая способность Mнес = fmd·W / 10 = 10#4·187#5 / 10", "195#0", "кг·м"},
    {"E = 10000·kmod = 10000·0#8", "8000", "МПа"},
    {"Расчетный пролет L (больший из LA, LB)", "346#4", "см"},
    {"Допустимый прогиб fu = L / 200 = 346#4 / 200", "1#7", "см"},
};

std::vector<TExpectedRow> WithShared(std::vector<TExpectedRow> rows) {
    rows.insert(rows.end(), kSharedRows.begin(), kSharedRows.end());
    return rows;
}

const std::vector<TExpectedRow> kAssembledRows = WithShared({
    {"Коэф. запаса для снега", "1#6", ""},
    {"Нагрузки", "собраны", ""},
    {"Собственный вес ноги gстр", "5#196", "кг/м"},
    {"Обрешетка gобр", "7#601", "кг/м"},
    {"Покрытие gпокр", "13#86", "кг/м"},
    {"Коэффициент μ для снега", "0#8571", ""},
    {"Повышение снеговой (20…30°)", "1#25", ""},
    {"Снеговая S", "154#3", "кг/м"},
    {"Нормативная qн = gстр + gобр + gпокр + S", "180#9", "кг/м"},
    {"γf постоянных нагрузок", "1#1", ""},
    {"γf снеговой нагрузки", "1#600", ""},
    {"Расчетная qр = 1#1·(gстр + gобр + gпокр) + 1#600·S", "276#2", "кг/м"},
    {"qн⊥ = qн·cos²α", "135#7", "кг/м"},
    {"qр⊥ = qр·cos²α", "207#1", "кг/м"},
    {"M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 207#1·(3#464³ + 2#309³) / (8·(3#464 + 2#309))", "241#7",
     "кг·м"},
    {"σ = 10·M / W = 10·241#7 / 187#5", "12#89", "МПа"},
    {"σ / fmd = 12#89 / 10#4", "1#239", ""},
    {"Запаса нет: σ / fmd ≥ 1.", "", ""},
    {"f = 5·qн⊥·L⁴ / (384·E·I) = 5·135#7·0#01·346#4⁴ / (384·8000·10·1406#3)", "2#3", "см"},
    {"σ ≥ fmd: прочность не обеспечена.", "", ""},
    {"f ≥ fu: по прогибам сечение не проходит.", "", ""},
});

const std::vector<TExpectedRow> kGivenRows = WithShared({
    {"q(расч), кг/м", "200", ""},
    {"q(норм), кг/м", "130", ""},
    {"Нагрузки", "заданы", ""},
    {"Нормативная нагрузка qн (задана)", "130#0", "кг/м"},
    {"Расчетная нагрузка qр (задана)", "200#0", "кг/м"},
    {"qн⊥ = qн·cos²α", "97#50", "кг/м"},
    {"qр⊥ = qр·cos²α", "150#0", "кг/м"},
    {"M = qр⊥·(LA³ + LB³) / (8·(LA + LB)) = 150#0·(3#464³ + 2#309³) / (8·(3#464 + 2#309))", "175#0",
     "кг·м"},
    {"σ = 10·M / W = 10·175#0 / 187#5", "9#333", "МПа"},
    {"σ / fmd = 9#333 / 10#4", "0#8974", ""},
    {"Запас (fmd − σ) / σ", "11#43", "%"},
    {"f = 5·qн⊥·L⁴ / (384·E·I) = 5·97#50·0#01·346#4⁴ / (384·8000·10·1406#3)", "1#6", "см"},
    {"σ < fmd: прочность обеспечена.", "", ""},
    {"f < fu: по прогибам сечение проходит.", "", ""},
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
    EXPECT_EQ(inputs.Title, "Исходные данные");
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

TEST_P(SheetContent, ReportLinesAreTheScreensAndItsQuantitiesKeepTheirText) {
    EXPECT_EQ(sheet_.Report, screen_);
    const TPrintedQuantities printed = PrintQuantities(record_.Result, GetParam().Symbol);
    EXPECT_EQ(sheet_.SupportMomentLabel, printed.Mmax);
    EXPECT_EQ(sheet_.SpanALabel, Spelled("3#464", GetParam().Symbol));
    EXPECT_EQ(sheet_.SpanBLabel, Spelled("2#309", GetParam().Symbol));
    const std::string shared[] = {printed.Mmax, printed.Capacity, printed.Fmax, printed.Flim,
                                  printed.W,    printed.I,        printed.fmd};
    for (const std::string &text : shared) {
        bool shown = false;
        for (const TSheetSection &section : sheet_.Sections)
            for (const TSheetRow &row : section.Rows)
                shown = shown || row.Value == text;
        EXPECT_TRUE(shown) << text;
    }
}

TEST_P(SheetContent, DiagramLabelsTheSpanPeaksOfTheSameBeam) {
    // Worked by hand from the sheet's own values: R_A = q LA / 2 - M / LA.
    const bool given = GetParam().GivenLoads;
    EXPECT_EQ(sheet_.PeakALabel, Spelled(given ? "146#0" : "201#6", GetParam().Symbol));
    EXPECT_EQ(sheet_.PeakBLabel, Spelled(given ? "31#64" : "43#69", GetParam().Symbol));
    ASSERT_FALSE(sheet_.Diagram.Curve.empty());
    EXPECT_EQ(sheet_.Diagram.SupportMoment, record_.Result.Mmax);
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
