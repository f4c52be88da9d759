// The title block's texts: controls out, direction controls kept inside
// their own text, at most kTitleBlockTextLimit characters, on the sheet as
// BuildSheet gives it to every renderer.
#include "calc/calculation.h"
#include "report/booklet.h"
#include "report/sheet_builder.h"
#include "report/title_block_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kalvera;

// The direction controls, spelt out so that a failure shows them.
#define LRE "\u202A"
#define RLE "\u202B"
#define PDF "\u202C"
#define RLO "\u202E"
#define RLI "\u2067"
#define FSI "\u2068"
#define PDI "\u2069"

struct TTextCase {
    const char *What;
    std::string Given;
    std::string Kept;
};

TEST(TitleBlockText, RemovesControlsAndBalancesDirection) {
    const TTextCase cases[] = {
        {"a plain text stays as it is", "Жилой дом №3, ось 2-4", "Жилой дом №3, ось 2-4"},
        {"spacing controls become spaces", "Иванов\tИ.И.\r\nстарший\vинженер\u2028x",
         "Иванов И.И.  старший инженер x"},
        {"C0 controls, DEL and NUL go",
         std::string("a\x01\x1b[31mb\x7f", 9) + std::string(1, '\0') + "c", "a[31mbc"},
        {"C1 controls go, NEL becomes a space", "a\u0080b\u0085c\u009fd", "ab cd"},
        {"noncharacters go", "a\uFFFEb\uFFFF\uFDD0c\U0010FFFF", "abc"},
        {"bytes of no valid sequence become U+FFFD",
         "a\xD0"
         "b\xC0\x80"
         "c\xED\xA0\x80",
         "a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD"},
        {"an override left open is closed and isolated", RLO "abc", FSI RLO "abc" PDF PDI},
        {"a stray ending is dropped", "abc" PDF "d" PDI, "abcd"},
        {"balanced controls are kept, the text isolated", "a" RLE "b" PDF "c",
         FSI "a" RLE "b" PDF "c" PDI},
        {"an isolate's ending closes the embeddings inside it", RLI "a" LRE "b" PDI "c",
         FSI RLI "a" LRE "b" PDF PDI "c" PDI},
        {"an embedding's ending does not reach out of an isolate", LRE RLI "a" PDF "b",
         FSI LRE RLI "ab" PDI PDF PDI},
        {"right-to-left letters are isolated", "דירה 5", FSI "דירה 5" PDI},
        {"an empty text stays empty", "", ""},
    };
    for (const TTextCase &c : cases)
        EXPECT_EQ(TitleBlockText(c.Given), c.Kept) << c.What;
}

TEST(TitleBlockText, KeepsAtMostTheLimitOfCharacters) {
    const std::string letter = "ж"; // two bytes: the bound counts characters
    std::string atLimit;
    for (std::size_t i = 0; i < kTitleBlockTextLimit; ++i)
        atLimit += letter;
    EXPECT_EQ(CharacterCount(atLimit), kTitleBlockTextLimit);
    EXPECT_EQ(TitleBlockText(atLimit), atLimit);
    EXPECT_EQ(TitleBlockText(atLimit + "ё" + std::string(100'000, 'x')), atLimit);
    EXPECT_EQ(WithinTitleBlockLimit(atLimit + "ё"), atLimit);
    // A cut never splits a character, and one left open is still closed.
    EXPECT_EQ(TitleBlockText(RLO + atLimit),
              FSI RLO + atLimit.substr(0, atLimit.size() - 2) + PDF PDI);
    EXPECT_EQ(TitleBlockLimitNote(), "В каждом поле не более 500 знаков.");
    EXPECT_EQ(TitleBlockTextTooLong(), "текст длиннее 500 знаков");
}

TEST(TitleBlockText, IsWhatTheSheetCarries) {
    const TRafterRequest request = DefaultRequest(",");
    const TCalculationOutcome outcome = Calculate(request);
    const TSheetParticulars given{"Дом\n1", RLO "СН-1", std::string(600, 'x'), "Петров\x07"};
    const TSheet sheet =
        BuildSheet(request, std::get<TCalculation>(outcome), {2026, 12, 1, 14, 30}, given);
    EXPECT_EQ(sheet.Particulars.Object, "Дом 1");
    EXPECT_EQ(sheet.Particulars.Element, FSI RLO "СН-1" PDF PDI);
    EXPECT_EQ(sheet.Particulars.Designer, std::string(kTitleBlockTextLimit, 'x'));
    EXPECT_EQ(sheet.Particulars.Checker, "Петров");
}

TEST(TitleBlockText, IsHowTheBookletListsTheMarks) {
    const std::vector<TBookletElement> elements{{RLO "СН-1\x07", DefaultRequest(",")}};
    const TBooklet booklet = BuildBooklet({}, elements, {2027, 1, 4, 9, 30});
    ASSERT_EQ(booklet.Sheets.size(), 2u);
    EXPECT_EQ(booklet.Sheets[0].Sections.at(0).Title, FSI RLO "СН-1" PDF PDI);
    EXPECT_EQ(booklet.Sheets[1].Particulars.Element, FSI RLO "СН-1" PDF PDI);
}

} // namespace
