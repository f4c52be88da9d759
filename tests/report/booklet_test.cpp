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
    // A section an element, titled by its mark.
    ASSERT_EQ(list.Sections.size(), 3u);
    EXPECT_EQ(list.Sections[0].Title, "СН-1");
    EXPECT_EQ(list.Sections[1].Title, "СН-2");
    EXPECT_EQ(list.Sections[2].Title, "СН-3");
    const std::vector<std::string> rows = Labels(list);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "50 × 150 мм, сорт 2: σm.d / fm.d = 1,239, f / fu = 1,306 — "
                       "прочность не обеспечена; по прогибам сечение не проходит.");
    EXPECT_TRUE(rows[1].starts_with("Снег только на пролете А: реакция RC⊥ = −57,870")) << rows[1];
    EXPECT_EQ(list.Sections[0].Rows[1].Kind, TSheetRowKind::Warning);
    EXPECT_EQ(rows[2], "Не рассчитан: Укажите длину пролета А.");
    EXPECT_EQ(rows[3], "50 × 150 мм, сорт 2: σm.d / fm.d = 0,8974, f / fu = 0,9382 — "
                       "прочность обеспечена; по прогибам сечение проходит.");
    // Neither diagram nor report lines: the list calculates nothing of its own.
    EXPECT_EQ(list.DiagramLayout.Width, 0);
    EXPECT_TRUE(list.Report.empty());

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

TEST(Booklet, ALongListBreaksBetweenElementsAndCountsItsPages) {
    std::vector<TBookletElement> elements;
    for (int i = 1; i <= 60; ++i)
        elements.push_back(Element(("СН-" + std::to_string(i)).c_str(), {}));
    const TBooklet booklet = BuildBooklet({}, elements, TSheetStamp{});
    const TSheet &list = booklet.Sheets.front();
    EXPECT_GT(PageCount(list), 1); // sixty elements and their warnings outgrow a page
    ASSERT_EQ(booklet.Sheets.size(), 61u);
    EXPECT_EQ(booklet.Sheets[1].SheetNumbers.front(),
              "Лист " + std::to_string(PageCount(list) + 1) + " из " +
                  std::to_string(PageCount(list) + 60 * PageCount(booklet.Sheets[1])));
}

TEST(Booklet, AnEmptyProjectHasItsListOnly) {
    const TBooklet booklet = BuildBooklet({}, {}, TSheetStamp{});
    ASSERT_EQ(booklet.Sheets.size(), 1u);
    EXPECT_EQ(Labels(booklet.Sheets[0]), std::vector<std::string>{"В проекте нет элементов."});
    EXPECT_EQ(booklet.Sheets[0].SheetNumbers, std::vector<std::string>{"Лист 1 из 1"});
}

} // namespace
} // namespace kalvera
