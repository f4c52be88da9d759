// The booklet of a roof: the list sheet first, each element's sheet as a
// single save draws it but for its number, numbered through the booklet.
#include "report/booklet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

TBookletElement Element(const char *mark, std::vector<std::pair<TInputField, const char *>> fields,
                        bool givenLoads = false) {
    TBookletElement element{mark, DefaultRequest(",")};
    element.Request.GivenLoads = givenLoads;
    for (const auto &[field, text] : fields)
        element.Request.Text(field) = text;
    return element;
}

std::vector<std::string> Labels(const TSheet &sheet) {
    std::vector<std::string> labels;
    for (const TSheetSection &section : sheet.Sections)
        for (const TSheetRow &row : section.Rows)
            labels.push_back(row.Label);
    return labels;
}

TEST(Booklet, ListsEveryElementAndNumbersTheSheetsThrough) {
    const std::vector<TBookletElement> elements{
        Element("СН-1", {}), Element("СН-2", {{TInputField::LEA, ""}}), Element("СН-3", {}, true)};
    const TSheetParticulars object{"Дом на Садовой", "ignored", "Иванов", "Петров"};
    const TSheetStamp stamp{2027, 1, 4, 9, 30};
    const TBooklet booklet = BuildBooklet(object, elements, stamp);
    ASSERT_EQ(booklet.Sheets.size(), 3u); // the list and the two that calculate

    const TSheet &list = booklet.Sheets[0];
    EXPECT_EQ(list.Particulars.Object, "Дом на Садовой");
    EXPECT_EQ(list.Particulars.Element, "");
    const std::vector<std::string> rows = Labels(list);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "СН-1 — 50 × 150 мм, сорт 2: σm.d / fm.d = 1,239, f / fu = 1,306 — "
                       "прочность не обеспечена; по прогибам сечение не проходит.");
    EXPECT_TRUE(rows[1].starts_with("СН-1: Снег только на пролете А: реакция RC⊥")) << rows[1];
    EXPECT_EQ(rows[2], "СН-2 — не рассчитан: Укажите длину пролета А.");
    EXPECT_EQ(rows[3], "СН-3 — 50 × 150 мм, сорт 2: σm.d / fm.d = 0,8974, f / fu = 0,9382 — "
                       "прочность обеспечена; по прогибам сечение проходит.");

    // Each element's sheet is the single sheet of its request, its mark in the title block.
    for (std::size_t i : {1u, 2u}) {
        const TBookletElement &element = elements[i == 1 ? 0 : 2];
        const auto outcome = Calculate(element.Request);
        TSheetParticulars particulars = object;
        particulars.Element = element.Mark;
        const TSheet single =
            BuildSheet(element.Request, std::get<TCalculation>(outcome), stamp, particulars);
        EXPECT_EQ(Labels(booklet.Sheets[i]), Labels(single));
        EXPECT_EQ(booklet.Sheets[i].Particulars.Element, element.Mark);
    }

    // Numbered through: every page once, in order, out of the booklet's total.
    int total = 0;
    for (const TSheet &sheet : booklet.Sheets)
        total += PageCount(sheet);
    int page = 0;
    for (const TSheet &sheet : booklet.Sheets) {
        ASSERT_EQ(sheet.SheetNumbers.size(), static_cast<std::size_t>(PageCount(sheet)));
        for (const std::string &number : sheet.SheetNumbers)
            EXPECT_EQ(number, "Лист " + std::to_string(++page) + " из " + std::to_string(total));
    }
    EXPECT_EQ(page, total);
}

TEST(Booklet, AnEmptyProjectHasItsListOnly) {
    const TBooklet booklet = BuildBooklet({}, {}, TSheetStamp{});
    ASSERT_EQ(booklet.Sheets.size(), 1u);
    EXPECT_EQ(Labels(booklet.Sheets[0]), std::vector<std::string>{"В проекте нет элементов."});
    EXPECT_EQ(booklet.Sheets[0].SheetNumbers, std::vector<std::string>{"Лист 1 из 1"});
}

} // namespace
} // namespace kalvera
