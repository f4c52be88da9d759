// What the sheet tells of the whole beam: the other load arrangements, the
// shear at the middle support, the force along the slope, the continuous
// beam's deflection, conclusions that read apart at the limit, and a result
// marked as not valid while an input is out of range.
#include "report/sheet_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kalvera {
namespace {

using enum TInputField;

TSheet SheetOf(bool givenLoads, std::vector<std::pair<TInputField, const char *>> fields) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = givenLoads;
    for (const auto &[field, text] : fields)
        request.Text(field) = text;
    const auto outcome = Calculate(request);
    const auto *record = std::get_if<TCalculation>(&outcome);
    if (record == nullptr) {
        ADD_FAILURE() << "the request does not calculate";
        return {};
    }
    return BuildSheet(request, *record, TSheetStamp{});
}

const TSheetSection *SectionTitled(const TSheet &sheet, std::string_view title) {
    for (const TSheetSection &section : sheet.Sections)
        if (section.Title == title)
            return &section;
    return nullptr;
}

// Every row whose label begins with `start`, as "label = value unit".
std::vector<std::string> RowsStarting(const TSheet &sheet, std::string_view start) {
    std::vector<std::string> found;
    for (const TSheetSection &section : sheet.Sections)
        for (const TSheetRow &row : section.Rows)
            if (row.Label.starts_with(start))
                found.push_back(row.Label + (row.Value.empty() ? "" : " = " + row.Value) +
                                (row.Unit.empty() ? "" : " " + row.Unit));
    return found;
}

std::string Conclusions(const TSheet &sheet) {
    std::string text;
    for (const std::string_view start : {"Вывод", "Расчет недействителен"})
        for (const std::string &row : RowsStarting(sheet, start))
            text += row + "\n";
    return text;
}

TEST(SheetOfTheBeam, OneSidedSnowLiftsTheDefaultRafterOffC) {
    const TSheet sheet = SheetOf(false, {});
    const TSheetSection *section = SectionTitled(sheet, "Загружения снегом одного пролета");
    ASSERT_NE(section, nullptr);
    std::vector<std::string> lines;
    for (const TSheetRow &row : section->Rows)
        lines.push_back(row.Label + " = " + row.Value + " " + row.Unit);
    const std::string text = testing::PrintToString(lines);
    for (const char *needed :
         {"Загружение «снег только на пролете А»: qA⊥ = qр⊥ = 207,13 кг/м, "
          "qB⊥ = g⊥ = 21,989 кг/м.",
          "RC⊥ (перпендикулярно скату) = −57,870 кг", "RC (вертикальная) = −66,822 кг",
          "RB (вертикальная) = ", "Q слева от опоры B = 414,27 кг", "MB = (qA⊥·LA³ + qB⊥·LB³)"})
        EXPECT_NE(text.find(needed), std::string::npos) << needed << "\n" << text;
    // The uniform case: shear beside B and the span moments with their places too.
    const std::vector<std::string> shear = RowsStarting(sheet, "Q справа от опоры B");
    ASSERT_EQ(shear.size(), 3u);
    EXPECT_EQ(shear[0], "Q справа от опоры B = 343,82 кг");
    EXPECT_EQ(RowsStarting(sheet, "Mпр в пролете А (x = 1,40 м от A)"),
              std::vector<std::string>{"Mпр в пролете А (x = 1,40 м от A) = 201,62 кг·м"});
    // The uniform case's reactions say what they are, with the vertical ones beside.
    EXPECT_EQ(RowsStarting(sheet, "Реакция RB⊥ (перпендикулярно скату)").size(), 1u);
    EXPECT_EQ(RowsStarting(sheet, "Вертикальные реакции R = R⊥ / cos α: RA = 289,00 / 0,86603 = "
                                  "333,71; RB = 772,34 / 0,86603 = 891,82;")
                  .size(),
              1u);
}

TEST(SheetOfTheBeam, GivenLoadsSayWhyThereIsNoOneSidedSnow) {
    const TSheet sheet = SheetOf(true, {});
    const TSheetSection *section = SectionTitled(sheet, "Загружения снегом одного пролета");
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->Rows.size(), 1u);
    EXPECT_NE(section->Rows[0].Label.find("неизвестно, какая их часть — снег"), std::string::npos);
}

TEST(SheetOfTheBeam, ShearAlongSlopeForceAndContinuousDeflection) {
    const TSheet sheet = SheetOf(false, {});
    EXPECT_EQ(RowsStarting(sheet, "Наибольшая поперечная сила у опоры B"),
              std::vector<std::string>{"Наибольшая поперечная сила у опоры B Q (снег на обоих "
                                       "пролетах, слева от B) = 428,52 кг"});
    EXPECT_EQ(RowsStarting(sheet, "Касательное напряжение τ"),
              std::vector<std::string>{"Касательное напряжение τ = 1,5·Q·10 / (b·h) = "
                                       "1,5·428,52·10 / (50·150)   (b, h в мм) = 0,85705 МПа"});
    EXPECT_EQ(RowsStarting(sheet, "Сила вдоль ската N = qр·(A + B)·sin α = 276,18·(3 + 2)·0,50000")
                  .size(),
              1u)
        << testing::PrintToString(RowsStarting(sheet, "Сила вдоль ската"));
    EXPECT_NE(RowsStarting(sheet, "Сила вдоль ската")[0].find("= 690,44 кг"), std::string::npos);
    const auto continuous = RowsStarting(sheet, "Прогиб неразрезной балки");
    ASSERT_EQ(continuous.size(), 1u);
    EXPECT_NE(continuous[0].find("снег только на пролете А): в пролете А"), std::string::npos)
        << continuous[0];
    EXPECT_NE(continuous[0].find("= 1,42 см"), std::string::npos) << continuous[0];
    // The share of the span to the nearest whole number.
    EXPECT_EQ(RowsStarting(sheet, "Прогиб в долях пролета"),
              std::vector<std::string>{"Прогиб в долях пролета = L / 153"});
}

// Given design loads a hair apart on either side of the strength limit.
TEST(SheetOfTheBeam, ConclusionsAtTheLimitReadApart) {
    const TSheet low = SheetOf(true, {{LEqr, "222,8571"}});
    const TSheet high = SheetOf(true, {{LEqr, "222,8572"}});
    EXPECT_EQ(RowsStarting(low, "q(расч), кг/м"),
              std::vector<std::string>{"q(расч), кг/м = 222,8571"});
    EXPECT_EQ(RowsStarting(high, "q(расч), кг/м"),
              std::vector<std::string>{"q(расч), кг/м = 222,8572"});
    const std::string lowText = Conclusions(low);
    const std::string highText = Conclusions(high);
    EXPECT_NE(lowText, highText);
    // Each printed stress differs from the printed resistance.
    for (const std::string *text : {&lowText, &highText}) {
        const std::size_t sigma = text->find("σm.d = ");
        const std::size_t fmd = text->find("fm.d = ", sigma + 1);
        ASSERT_NE(fmd, std::string::npos) << *text;
        const std::string sigmaText =
            text->substr(sigma + 9, text->find(' ', sigma + 9) - sigma - 9);
        const std::string fmdText = text->substr(fmd + 7, text->find(' ', fmd + 7) - fmd - 7);
        EXPECT_NE(sigmaText, fmdText) << *text;
    }
}

TEST(SheetOfTheBeam, ConclusionsOfAnInvalidInputSaySo) {
    const TSheet steep = SheetOf(true, {{LEUgol, "100"}});
    const std::vector<std::string> invalid = RowsStarting(steep, "Расчет недействителен: ");
    ASSERT_EQ(invalid.size(), 2u);
    for (const std::string &row : invalid)
        EXPECT_EQ(row, "Расчет недействителен: Угол наклона 100° вне интервала (0°, 90°).");
    EXPECT_TRUE(RowsStarting(steep, "Вывод").empty());
    EXPECT_EQ(steep.Report.size(), 10u); // the ten lines still print as computed
    // A note leaves the verdict standing, and so does uplift.
    for (const TSheet &standing : {SheetOf(false, {{LEUgol, "65"}}), SheetOf(false, {})}) {
        EXPECT_TRUE(RowsStarting(standing, "Расчет недействителен").empty());
        EXPECT_EQ(RowsStarting(standing, "Вывод").size(), 2u);
    }
}

} // namespace
} // namespace kalvera
