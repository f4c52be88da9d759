// A selection candidate's figures as the section table and the batch tool
// show them.
#include "report/selection_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvera {
namespace {

TEST(DescribeCandidate, ShowsTheWorkedDefaultSectionsFigures) {
    // The default inputs with 50 x 150 fail:
    // sigma / fmd 1.23925292, f / f_lim 2.26174402 / 1.73205078.
    const TSection only[] = {{50, 150}};
    const char *const symbols[] = {",", "."};
    for (const char *symbol : symbols) {
        SCOPED_TRACE(symbol);
        const TSelectionOutcome outcome = SelectSection(DefaultRequest(symbol), only);
        const auto *selection = std::get_if<TSelection>(&outcome);
        ASSERT_NE(selection, nullptr);
        ASSERT_TRUE(selection->Closest.has_value());
        const TCandidateTexts texts = DescribeCandidate(*selection->Closest, symbol);
        EXPECT_EQ(texts.Section, "50 × 150");
        EXPECT_EQ(texts.Area, std::string("75") + symbol + "00");
        EXPECT_EQ(texts.StrengthUse, std::string("123") + symbol + "9");
        EXPECT_EQ(texts.DeflectionUse, std::string("130") + symbol + "6");
        EXPECT_EQ(texts.Governs, "прогиб");
    }
}

} // namespace
} // namespace kalvera
