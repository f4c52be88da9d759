// The failure box's text: the full stop, and a long quoted field text
// shortened around "…" with the whole message kept for the details.
#include "report/failure_box_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace kalvera {
namespace {

std::string Repeated(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The pieces one after another. (Built by appending: GCC 12 at -O3 warns
// falsely of overlapping copies in "text" + std::string&&.)
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string result;
    for (std::string_view piece : pieces)
        result += piece;
    return result;
}

const std::string kTail = "' is not a valid floating point value";

struct TBoxCase {
    const char *Name;
    std::string Message;
    std::string Text;
    std::string Whole; // empty: the box shows the whole message

    friend void PrintTo(const TBoxCase &c, std::ostream *out) { *out << c.Name; }
};

class FailureBoxTextTable : public testing::TestWithParam<TBoxCase> {};

TEST_P(FailureBoxTextTable, ShowsWhatTheBoxShows) {
    const TBoxCase &c = GetParam();
    const TFailureBoxText box = FailureBoxText(c.Message);
    EXPECT_EQ(box.Text, c.Text);
    EXPECT_EQ(box.Whole, c.Whole);
}

const std::string kSeven64 = Joined({"'", Repeated("7", 64), kTail});
const std::string kSeven65 = Joined({"'", Repeated("7", 65), kTail});
// Sixty-four Cyrillic letters are 128 bytes but 64 units: the lengths count
// what the screen counts, not bytes.
const std::string kCyrillic64 = Joined({"'", Repeated("ж", 64), kTail});
const std::string kPairAtHead = Joined({"'", Repeated("1", 23), "😀", Repeated("2", 50), kTail});
const std::string kPairAtTail = Joined({"'", Repeated("1", 50), "😀", Repeated("2", 23), kTail});
const std::string kApostrophes = Joined({"'a'", Repeated("c", 70), kTail});
const std::string kUnquoted = Repeated("x", 200);

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureBoxTextTable,
    testing::Values(
        TBoxCase{"FullStopAppended", "Floating point overflow", "Floating point overflow.", ""},
        TBoxCase{"CyrillicTakesAFullStop", "Ошибка", "Ошибка.", ""},
        TBoxCase{"ParenthesisSortsBeforeTheStop", "(7.21)", "(7.21)", ""},
        TBoxCase{"EmptyStaysEmpty", "", "", ""},
        TBoxCase{"SixtyFourUnitsShownWhole", kSeven64, kSeven64 + ".", ""},
        TBoxCase{"SixtyFourCyrillicLettersShownWhole", kCyrillic64, kCyrillic64 + ".", ""},
        TBoxCase{"SixtyFiveUnitsShortened", kSeven65,
                 Joined({"'", Repeated("7", 24), "…", Repeated("7", 24), kTail, "."}),
                 kSeven65 + "."},
        TBoxCase{"ApostrophesInsideTheQuote", kApostrophes,
                 Joined({"'a'", Repeated("c", 22), "…", Repeated("c", 24), kTail, "."}),
                 kApostrophes + "."},
        TBoxCase{"PairAtTheFirstCutLeftOut", kPairAtHead,
                 Joined({"'", Repeated("1", 23), "…", Repeated("2", 24), kTail, "."}),
                 kPairAtHead + "."},
        TBoxCase{"PairAtTheSecondCutLeftOut", kPairAtTail,
                 Joined({"'", Repeated("1", 24), "…", Repeated("2", 23), kTail, "."}),
                 kPairAtTail + "."},
        TBoxCase{"OneApostropheQuotesNothing", Joined({"'", kUnquoted}),
                 Joined({"'", kUnquoted, "."}), ""},
        TBoxCase{"NoQuoteKept", kUnquoted, kUnquoted + ".", ""}),
    [](const testing::TestParamInfo<TBoxCase> &row) { return std::string(row.param.Name); });

TEST(FailureBoxText, StrayBytesKeepTheCutInsideTheQuote) {
    // Not UTF-8: lead bytes without their continuations, each read as one
    // unit, so that no cut reaches past the apostrophes.
    const std::string message = Joined({"'", Repeated("\xF0", 40), Repeated("\xE0", 40), kTail});
    const TFailureBoxText box = FailureBoxText(message);
    EXPECT_EQ(box.Text, Joined({"'", Repeated("\xF0", 24), "…", Repeated("\xE0", 24), kTail, "."}));
    EXPECT_EQ(box.Whole, message + ".");
}

} // namespace
} // namespace kalvera
