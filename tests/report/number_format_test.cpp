/*
 * Checks number printing against fixed expected texts and digit strings. The table rows go through
 * one parameterized test that formats with a decimal comma, while separate tests cover other
 * symbols, infinities and NaN, and the 18-digit decimal that the formatting rounds from. The last
 * two tests work on the thread's floating-point environment: one switches the rounding mode around
 * a single call and puts it back, the other clears the exception flags and then expects them still
 * clear.
 */
#include "report/number_format.h"
#include "support/extended_testing.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace kalvera {
namespace {

struct TFormatCase {
    const char *Name;
    // Rows written as Extended(1.25f) widen a float, so the float's own binary value is formatted
    // and not the decimal in the source.
    Extended Value;
    int Decimals;
    // Written with a comma, the symbol the test passes for every row.
    const char *Expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of a dump
// of its bytes.
void PrintTo(const TFormatCase &row, std::ostream *out) {
    *out << row.Name;
}

class FormatFixedCase : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFixedCase, PrintsExpectedText) {
    const TFormatCase &row = GetParam();
    EXPECT_EQ(FormatFixed(row.Value, row.Decimals, ","), row.Expected);
}

// Exponent 0x7FFE is the highest finite one, since 0x7FFF is kept for infinities and NaN; with
// every significand bit set this is the largest finite value.
constexpr Extended kLargest = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Extended kSmallestSubnormal = Extended::FromBits(0x0000, 0x0000000000000001);

// The default calculation's printed quantities, as the analysis leaves them.
const Extended kDefaultCapacity = Extended(10.3999996f) * 187.5_ext * 0.1_ext;
// About 1.73205, so one decimal gives 1,7.
const Extended kDefaultFlim = 0.005_ext * Extended(346.410156f);

// At most seven significant digits survive, whatever the decimals ask for: 123456.789 with two
// decimals becomes 123456.8 and is padded to 123456,80. A value that needs eight integer digits
// after rounding takes the exponent form, so 9999999.4 prints as 9999999,0 but 9999999.5 carries
// to 1E7.
const TFormatCase kFormatCases[] = {
    {"HalfGoesUpNotToEven", 1406.25_ext, 1, "1406,3"},
    {"SmallHalfGoesUp", 1.25_ext, 1, "1,3"},
    {"FloatHalfGoesUp", Extended(1.25f), 1, "1,3"},
    {"NegativeHalfGoesAwayFromZero", -1.25_ext, 1, "-1,3"},
    {"NegativeRoundingToZeroHasNoSign", -0.04_ext, 1, "0,0"},
    {"TinyNegativeIsZero", -1e-20_ext, 2, "0,00"},
    {"NegativeZero", -0.0_ext, 1, "0,0"},
    {"Zero", 0.0_ext, 2, "0,00"},
    {"SevenDigitsPadWithZero", 123456.789_ext, 2, "123456,80"},
    {"SevenDigitsRoundUp", 1234567.8_ext, 1, "1234568,0"},
    {"SevenNinesBelowHalfStayFixed", 9999999.4_ext, 1, "9999999,0"},
    {"CarryIntoEighthDigitGoesToExponent", 9999999.5_ext, 1, "1E7"},
    {"CarryIntoEighthDigitTwoDecimals", 9999999.5_ext, 2, "1E7"},
    {"EightDigitsExponentForm", 12345678.0_ext, 1, "1,234568E7"},
    {"ExponentFormDropsZeros", 10000000.0_ext, 2, "1E7"},
    {"PercentageOfTinyLoad", 22285610.9375_ext, 2, "2,228561E7"},
    {"NegativeExponentForm", -1.5e20_ext, 1, "-1,5E20"},
    {"LargeExponent", 1e30_ext, 2, "1E30"},
    {"BelowOneRoundsUpToFirstDecimal", 0.06_ext, 1, "0,1"},
    {"HalfOfFirstDecimal", 0.05_ext, 1, "0,1"},
    {"BelowHalfOfFirstDecimal", 0.049_ext, 1, "0,0"},
    {"HalfOfSecondDecimal", 0.005_ext, 2, "0,01"},
    {"CarryOutOfFirstDigit", 9.96875_ext, 1, "10,0"},
    {"CarryBelowOne", 0.96875_ext, 1, "1,0"},
    {"CarryBelowOneTwoDecimals", 0.99609375_ext, 2, "1,00"},
    {"CarryAddsIntegerDigit", 99.96875_ext, 1, "100,0"},
    {"CapacityJustBelow195", kDefaultCapacity, 1, "195,0"},
    {"AllowedDeflection", kDefaultFlim, 1, "1,7"},
    {"FloatMoment", Extended(241.654297f), 1, "241,7"},
    {"FloatResistance", Extended(10.3999996f), 1, "10,4"},
    {"NegativePercentage", -211.4285659790039_ext, 2, "-211,43"},
    // One ulp below the half: within half a unit of the 18th digit, so the
    // 18-digit rounding makes it the half, which then goes up.
    {"ExtendedUlpBelowHalfIsAHalf",
     Extended::FromBits(0x4009, 0xAFC7FFFFFFFFFFFF) /* 1406.25 less one ulp */, 1, "1406,3"},
    {"FloatUlpBelowHalfStaysBelow", Extended(std::nextafter(1406.25f, 0.0f)), 1, "1406,2"},
};

// The row's Name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, FormatFixedCase, ::testing::ValuesIn(kFormatCases),
                         [](const auto &test) { return std::string(test.param.Name); });

TEST(FormatFixed, UsesTheGivenDecimalSymbol) {
    EXPECT_EQ(FormatFixed(1406.25_ext, 1, "."), "1406.3");
    EXPECT_EQ(FormatFixed(-0.004_ext, 2, "."), "0.00");
    // The exponent form takes the symbol too.
    EXPECT_EQ(FormatFixed(22285610.9375_ext, 2, "."), "2.228561E7");
    // A symbol may be more than one byte of UTF-8.
    EXPECT_EQ(FormatFixed(1.25_ext, 2, "٫"), "1٫25");
}

TEST(FormatFixed, NonFiniteValuesPrintAsWords) {
    constexpr Extended kInfinity = Extended::FromBits(0x7FFF, 0x8000000000000000);
    EXPECT_EQ(FormatFixed(kInfinity, 1, ","), "INF");
    EXPECT_EQ(FormatFixed(-kInfinity, 1, ","), "-INF");
    // The top two significand bits set under the all-ones exponent make a quiet NaN; the infinity
    // above has only the top one.
    EXPECT_EQ(FormatFixed(Extended::FromBits(0x7FFF, 0xC000000000000000), 1, ","), "NAN");
}

TEST(SignificantDigits18, RoundsTheExactBinaryValue) {
    const TSignificantDigits half = SignificantDigits18(1406.25_ext);
    EXPECT_EQ(half.Digits, 140625000000000000u);
    // The value reads as 0.Digits x 10^Exponent, so 1406.25 is 0.140625 x 10^4.
    EXPECT_EQ(half.Exponent, 4);
    // 0.1 in extended is 0.1000000000000000000013552527...
    const TSignificantDigits tenth = SignificantDigits18(0.1_ext);
    EXPECT_EQ(tenth.Digits, 100000000000000000u);
    EXPECT_EQ(tenth.Exponent, 0);
    // 2^63 = 9223372036854775808: the dropped 19th digit rounds the 18th up.
    const TSignificantDigits power = SignificantDigits18(9223372036854775808.0_ext);
    EXPECT_EQ(power.Digits, 922337203685477581u);
    EXPECT_EQ(power.Exponent, 19);
    // 999999999999999999.75 has 18 nines before the point and carries into a 19th.
    const TSignificantDigits carry = SignificantDigits18(999999999999999999.75_ext);
    // The carry leaves Digits at 18 places and moves Exponent from 18 to 19 instead.
    EXPECT_EQ(carry.Digits, 100000000000000000u);
    EXPECT_EQ(carry.Exponent, 19);
}

// Far from the report's usual range the digits come from a slower road that
// must not depend on the caller's rounding mode.
TEST(SignificantDigits18, IgnoresTheCallersRoundingMode) {
    const Extended values[] = {1e-30_ext, 3e-7_ext, 1.7e39_ext, kLargest, kSmallestSubnormal};
    for (Extended value : values) {
        // Taken in the default round-to-nearest mode, as the reference for the three directed
        // modes.
        const TSignificantDigits nearest = SignificantDigits18(value);
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            // A mode that could not be set would leave the comparison below proving nothing.
            ASSERT_EQ(std::fesetround(mode), 0);
            const TSignificantDigits other = SignificantDigits18(value);
            // Restored before the checks, so that only the call under test runs in the directed
            // mode and the next value's reference is again taken in round-to-nearest.
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(other.Digits, nearest.Digits) << ToDouble(value);
            EXPECT_EQ(other.Exponent, nearest.Exponent) << ToDouble(value);
        }
    }
}

TEST(FormatFixed, LeavesNoFloatingPointFlagRaised) {
    // The flags are sticky and may still be raised from earlier work in the process.
    std::feclearexcept(FE_ALL_EXCEPT);
    const Extended values[] = {1406.25_ext, -0.04_ext,         0.1_ext,           1e-30_ext,
                               1e30_ext,    22285610.9375_ext, kSmallestSubnormal};
    // The returned texts are dropped, as only the side effect on the flags matters here.
    for (Extended value : values)
        for (int decimals : {1, 2})
            FormatFixed(value, decimals, ",");
    // Because flags stay raised until cleared, one check after the loops covers every call, though
    // it cannot tell which value raised one.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

} // namespace
} // namespace kalvera
