#include "calc/text_number.h"

#include "support/extended_testing.h"
#include "support/halfway_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace kalvera {
namespace {

struct TRealCase {
    const char *name;
    std::string text;
    const char *symbol;
    std::optional<Extended> expected;
};

class ParseRealTextTest : public ::testing::TestWithParam<TRealCase> {};

TEST_P(ParseRealTextTest, ReadsExactlyTheGrammar) {
    const TRealCase &c = GetParam();
    const auto value = ParseRealText(c.text, c.symbol);
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (value) {
        EXPECT_PRED2(SameBits, *value, *c.expected) << '"' << c.text << '"';
    }
}

constexpr std::nullopt_t kRejected = std::nullopt;
constexpr Extended kOnePointSix = Extended::FromBits(0x3FFF, 0xCCCCCCCCCCCCCCCD);

INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseRealTextTest,
    ::testing::Values(TRealCase{"Integer", "3000", ",", Extended(3000)},
                      TRealCase{"CommaFraction", "1,6", ",", kOnePointSix},
                      TRealCase{"PointFraction", "1.6", ".", kOnePointSix},
                      TRealCase{"LeadingAndTrailingBlanks", "  150  ", ".", Extended(150)},
                      TRealCase{"Signs", "-2,5", ",", Extended(-2.5)},
                      TRealCase{"PlusSign", "+7", ",", Extended(7)},
                      TRealCase{"LoneSeparatorIsZero", ",", ",", Extended(0)},
                      TRealCase{"LeadingSeparator", ",5", ",", Extended(0.5)},
                      TRealCase{"TrailingSeparator", "5,", ",", Extended(5)},
                      TRealCase{"NegativeZero", "-0", ".", Extended(-0.0)},
                      TRealCase{"Exponent", "1,5e2", ",", Extended(150)},
                      TRealCase{"CapitalExponentNegative", "25E-1", ".", Extended(2.5)},
                      TRealCase{"ExponentWithoutDigits", "7e", ".", Extended(7)},
                      TRealCase{"ExponentSignWithoutDigits", "7E+ ", ".", Extended(7)},
                      TRealCase{"SeparatorThenExponent", ",e5", ",", Extended(0)},
                      TRealCase{"LeadingZeros", "000,0012", ",",
                                Extended::FromBits(0x3FF5, 0x9D495182A9930BE1)},
                      TRealCase{"TwentyDigitsRoundToNearest", "12345678901234567891", ".",
                                Extended::FromBits(0x403E, 0xAB54A98CEB1F0AD3)},
                      TRealCase{"TinyBecomesZero", "1e-99999999999999999999", ".", Extended(0)},
                      TRealCase{"BelowExtendedRangeBecomesZero", "-1e-5000", ".", Extended(-0.0)},
                      TRealCase{"ZeroWithHugeExponent", "0e99999999999", ".", Extended(0)},
                      TRealCase{"MultiByteSymbol", "1\u066B5", "\u066B", Extended(1.5)}),
    test_support::RowName());

INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseRealTextTest,
    ::testing::Values(
        TRealCase{"Empty", "", ",", kRejected}, TRealCase{"Blanks", "   ", ",", kRejected},
        TRealCase{"OtherSeparator", "1.6", ",", kRejected},
        TRealCase{"CommaWithPointSymbol", "1,6", ".", kRejected},
        TRealCase{"SecondSeparator", "1,,6", ",", kRejected},
        TRealCase{"ThousandsSeparator", "1 000", ",", kRejected},
        TRealCase{"SignOnly", "-", ",", kRejected}, TRealCase{"ExponentOnly", "e5", ",", kRejected},
        TRealCase{"Letters", "abc", ",", kRejected}, TRealCase{"Tab", "\t5", ",", kRejected},
        TRealCase{"DoubleSign", "--5", ",", kRejected},
        TRealCase{"BlankAfterSign", "- 5", ",", kRejected},
        TRealCase{"HexFloat", "0x1p3", ".", kRejected},
        TRealCase{"Infinity", "inf", ".", kRejected},
        TRealCase{"NotANumber", "nan", ".", kRejected},
        TRealCase{"EmbeddedNul", std::string("5\0", 2), ".", kRejected},
        TRealCase{"NonAscii", "5\xD0\x91", ".", kRejected},
        TRealCase{"BeyondExtendedRange", "1e99999999999999999999", ".", kRejected},
        TRealCase{"JustBeyondExtendedMax", "1.19e4932", ".", kRejected}),
    test_support::RowName());

TEST(ParseRealText, LongTextsGiveAValueOrARejection) {
    const std::string megabyteOfDigits(1 << 20, '7');
    EXPECT_FALSE(ParseRealText(megabyteOfDigits, ".").has_value());
    EXPECT_EQ(ParseRealText("0." + std::string(1 << 20, '0') + "1", "."), Extended(0));
    EXPECT_EQ(ParseRealText(std::string(1 << 20, '0') + "12", "."), Extended(12));
    EXPECT_EQ(ParseRealText("1." + std::string(10000, '0') + "e3", "."), Extended(1000));
    EXPECT_FALSE(ParseRealText(std::string(1 << 20, ' ') + "x", ".").has_value());
}

TEST(ParseRealText, LargestExtendedValueIsAccepted) {
    const auto value = ParseRealText("1.18973149535723176502e4932", ".");
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(IsFinite(*value));
}

// Texts at a rounding boundary, where every digit counts: each midpoint
// between two neighbours, exactly and a hair to either side, at both ends
// of the range and with far more than a few hundred digits.
struct THalfwayCase {
    const char *name;
    Extended lower;
    int extraDigits;               // of the hair past the midpoint's last digit
    std::optional<Extended> exact; // ties to even
    std::optional<Extended> above;
    std::optional<Extended> below;
};

void PrintTo(const THalfwayCase &c, std::ostream *out) {
    *out << c.name;
}

class HalfwayTextTest : public ::testing::TestWithParam<THalfwayCase> {};

TEST_P(HalfwayTextTest, RoundsToTheNearerNeighbour) {
    const THalfwayCase &c = GetParam();
    const THalfwayTexts texts = HalfwayTexts(c.lower, c.extraDigits);
    const std::pair<const std::string &, const std::optional<Extended> &> rows[] = {
        {texts.Exact, c.exact}, {texts.Above, c.above}, {texts.Below, c.below}};
    for (const auto &[text, expected] : rows) {
        const auto value = ParseRealText(text, ".");
        const std::string shown =
            text.substr(0, 40) + "... (" + std::to_string(text.size()) + " characters)";
        ASSERT_EQ(value.has_value(), expected.has_value()) << shown;
        if (value) {
            EXPECT_PRED2(SameBits, *value, *expected) << shown;
        }
    }
}

constexpr Extended kTwoToMinus1200 = Extended::FromBits(0x3B4F, 0x8000000000000000);
constexpr Extended kLargestSubnormal = Extended::FromBits(0x0000, 0x7FFFFFFFFFFFFFFF);
constexpr Extended kSmallestNormal = Extended::FromBits(0x0001, 0x8000000000000000);
constexpr Extended kLargestFinite = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Extended kBelowLargestFinite = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFE);

INSTANTIATE_TEST_SUITE_P(
    Boundaries, HalfwayTextTest,
    ::testing::Values(
        // 903 digits: beyond a cap of 800, the hair above was cut off.
        THalfwayCase{"AboveTwoToMinus1200", kTwoToMinus1200, 24, kTwoToMinus1200,
                     Extended::FromBits(0x3B4F, 0x8000000000000001), kTwoToMinus1200},
        // The hair past any cap: kept only as the sticky digit.
        THalfwayCase{"AboveTwoToMinus1200FarOut", kTwoToMinus1200, 12000, kTwoToMinus1200,
                     Extended::FromBits(0x3B4F, 0x8000000000000001), kTwoToMinus1200},
        // 11515 digits, the most of any boundary; a subnormal reads as zero.
        THalfwayCase{"SubnormalToNormal", kLargestSubnormal, 24, kSmallestNormal, kSmallestNormal,
                     Extended()},
        THalfwayCase{"AboveSmallestNormal", kSmallestNormal, 24, kSmallestNormal,
                     Extended::FromBits(0x0001, 0x8000000000000001), kSmallestNormal},
        THalfwayCase{"BelowLargestFinite", kBelowLargestFinite, 24, kBelowLargestFinite,
                     kLargestFinite, kBelowLargestFinite},
        // The tie rounds to 2^16384, beyond the range.
        THalfwayCase{"Overflow", kLargestFinite, 24, std::nullopt, std::nullopt, kLargestFinite}),
    test_support::RowName());

struct TIntegerCase {
    const char *name;
    const char *text;
    std::optional<std::int32_t> expected;
};

class ParseIntegerTextTest : public ::testing::TestWithParam<TIntegerCase> {};

TEST_P(ParseIntegerTextTest, ReadsExactlyTheGrammar) {
    const TIntegerCase &c = GetParam();
    EXPECT_EQ(ParseIntegerText(c.text), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTextTest,
    ::testing::Values(TIntegerCase{"Plain", "150", 150}, TIntegerCase{"LeadingBlank", " 150", 150},
                      TIntegerCase{"Negative", "-42", -42}, TIntegerCase{"Plus", "+42", 42},
                      TIntegerCase{"Largest", "2147483647", 2147483647},
                      TIntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
                      TIntegerCase{"LeadingZeros", "000000000000000000000150", 150},
                      TIntegerCase{"TrailingBlank", "150 ", std::nullopt},
                      TIntegerCase{"Fraction", "50,5", std::nullopt},
                      TIntegerCase{"Exponent", "5e1", std::nullopt},
                      TIntegerCase{"AboveRange", "2147483648", std::nullopt},
                      TIntegerCase{"BelowRange", "-2147483649", std::nullopt},
                      TIntegerCase{"FarAboveRange", "99999999999999999999999", std::nullopt},
                      TIntegerCase{"SignOnly", "-", std::nullopt},
                      TIntegerCase{"Empty", "", std::nullopt},
                      TIntegerCase{"LoneSeparator", ",", std::nullopt}),
    test_support::RowName());

} // namespace
} // namespace kalvera
