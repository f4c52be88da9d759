// A message's quoted text as the table tool and the page show it: NUL as
// "\0", everything else, control characters and broken UTF-8 among it, as
// it is, so that the rule changes no other message.
#include "report/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kalvera {
namespace {

using namespace std::string_literals;

TEST(ShownText, WritesEachNulAsBackslashZeroAndKeepsEveryOtherByte) {
    const struct {
        std::string Text;
        std::string Shown;
    } cases[] = {
        {"", ""},
        {"3000", "3000"},
        {"15\0"s
         "0",
         "15\\0"s
         "0"},
        {"\0"s, "\\0"},
        {"\0\0"s, "\\0\\0"},
        {"ж\0ё"s, "ж\\0ё"},
        {"\x01\t\x7f\xff", "\x01\t\x7f\xff"},
        {"\\0", "\\0"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ShownText(row.Text), row.Shown) << row.Shown;
}

} // namespace
} // namespace kalvera
