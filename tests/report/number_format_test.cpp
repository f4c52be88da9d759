#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace kalvera {
namespace {

struct TFormatCase {
    const char *Name;
    long double Value;
    int Decimals;
    const char *Expected;
};

void PrintTo(const TFormatCase &row, std::ostream *out) {
    *out << row.Name;
}

class FormatFixedCase : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFixedCase, PrintsExpectedText) {
    const TFormatCase &row = GetParam();
    EXPECT_EQ(FormatFixed(row.Value, row.Decimals, ","), row.Expected);
}

// The default calculation's printed quantities, as the analysis leaves them.
constexpr long double kDefaultCapacity = static_cast<long double>(10.3999996f) * 187.5L * 0.1L;
constexpr long double kDefaultFlim = 0.005L * static_cast<long double>(346.410156f);

const TFormatCase kFormatCases[] = {
    {"HalfGoesUpNotToEven", 1406.25L, 1, "1406,3"},
    {"SmallHalfGoesUp", 1.25L, 1, "1,3"},
    {"FloatHalfGoesUp", static_cast<long double>(1.25f), 1, "1,3"},
    {"NegativeHalfGoesAwayFromZero", -1.25L, 1, "-1,3"},
    {"NegativeRoundingToZeroHasNoSign", -0.04L, 1, "0,0"},
    {"TinyNegativeIsZero", -1e-20L, 2, "0,00"},
    {"NegativeZero", -0.0L, 1, "0,0"},
    {"Zero", 0.0L, 2, "0,00"},
    {"SevenDigitsPadWithZero", 123456.789L, 2, "123456,80"},
    {"SevenDigitsRoundUp", 1234567.8L, 1, "1234568,0"},
    {"SevenNinesBelowHalfStayFixed", 9999999.4L, 1, "9999999,0"},
    {"CarryIntoEighthDigitGoesToExponent", 9999999.5L, 1, "1E7"},
    {"CarryIntoEighthDigitTwoDecimals", 9999999.5L, 2, "1E7"},
    {"EightDigitsExponentForm", 12345678.0L, 1, "1,234568E7"},
    {"ExponentFormDropsZeros", 10000000.0L, 2, "1E7"},
    {"PercentageOfTinyLoad", 22285610.9375L, 2, "2,228561E7"},
    {"NegativeExponentForm", -1.5e20L, 1, "-1,5E20"},
    {"LargeExponent", 1e30L, 2, "1E30"},
    {"BelowOneRoundsUpToFirstDecimal", 0.06L, 1, "0,1"},
    {"HalfOfFirstDecimal", 0.05L, 1, "0,1"},
    {"BelowHalfOfFirstDecimal", 0.049L, 1, "0,0"},
    {"HalfOfSecondDecimal", 0.005L, 2, "0,01"},
    {"CarryOutOfFirstDigit", 9.96875L, 1, "10,0"},
    {"CarryBelowOne", 0.96875L, 1, "1,0"},
    {"CarryBelowOneTwoDecimals", 0.99609375L, 2, "1,00"},
    {"CarryAddsIntegerDigit", 99.96875L, 1, "100,0"},
    {"CapacityJustBelow195", kDefaultCapacity, 1, "195,0"},
    {"AllowedDeflection", kDefaultFlim, 1, "1,7"},
    {"FloatMoment", static_cast<long double>(241.654297f), 1, "241,7"},
    {"FloatResistance", static_cast<long double>(10.3999996f), 1, "10,4"},
    {"NegativePercentage", -211.4285659790039L, 2, "-211,43"},
    // One ulp below the half: within half a unit of the 18th digit, so the
    // 18-digit rounding makes it the half, which then goes up.
    {"ExtendedUlpBelowHalfIsAHalf", std::nextafter(1406.25L, 0.0L), 1, "1406,3"},
    {"FloatUlpBelowHalfStaysBelow", static_cast<long double>(std::nextafter(1406.25f, 0.0f)), 1,
     "1406,2"},
};

INSTANTIATE_TEST_SUITE_P(Examples, FormatFixedCase, ::testing::ValuesIn(kFormatCases),
                         [](const auto &test) { return std::string(test.param.Name); });

TEST(FormatFixed, UsesTheGivenDecimalSymbol) {
    EXPECT_EQ(FormatFixed(1406.25L, 1, "."), "1406.3");
    EXPECT_EQ(FormatFixed(-0.004L, 2, "."), "0.00");
    EXPECT_EQ(FormatFixed(22285610.9375L, 2, "."), "2.228561E7");
    // A symbol may be more than one byte of UTF-8.
    EXPECT_EQ(FormatFixed(1.25L, 2, "٫"), "1٫25");
}

TEST(FormatFixed, NonFiniteValuesPrintAsWords) {
    constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FormatFixed(kInfinity, 1, ","), "INF");
    EXPECT_EQ(FormatFixed(-kInfinity, 1, ","), "-INF");
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 1, ","), "NAN");
}

TEST(SignificantDigits18, RoundsTheExactBinaryValue) {
    const TSignificantDigits half = SignificantDigits18(1406.25L);
    EXPECT_EQ(half.Digits, 140625000000000000u);
    EXPECT_EQ(half.Exponent, 4);
    // 0.1 in extended is 0.1000000000000000000013552527...
    const TSignificantDigits tenth = SignificantDigits18(0.1L);
    EXPECT_EQ(tenth.Digits, 100000000000000000u);
    EXPECT_EQ(tenth.Exponent, 0);
    // 2^63 = 9223372036854775808: the dropped 19th digit rounds the 18th up.
    const TSignificantDigits power = SignificantDigits18(9223372036854775808.0L);
    EXPECT_EQ(power.Digits, 922337203685477581u);
    EXPECT_EQ(power.Exponent, 19);
    // 999999999999999999.75 has 18 nines before the point and carries into a 19th.
    const TSignificantDigits carry = SignificantDigits18(999999999999999999.75L);
    EXPECT_EQ(carry.Digits, 100000000000000000u);
    EXPECT_EQ(carry.Exponent, 19);
}

// Far from the report's usual range the digits come from a slower road that
// must not depend on the caller's rounding mode.
TEST(SignificantDigits18, IgnoresTheCallersRoundingMode) {
    const long double values[] = {1e-30L, 3e-7L, 1.7e39L, std::numeric_limits<long double>::max(),
                                  std::numeric_limits<long double>::denorm_min()};
    for (long double value : values) {
        const TSignificantDigits nearest = SignificantDigits18(value);
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            ASSERT_EQ(std::fesetround(mode), 0);
            const TSignificantDigits other = SignificantDigits18(value);
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(other.Digits, nearest.Digits) << static_cast<double>(value);
            EXPECT_EQ(other.Exponent, nearest.Exponent) << static_cast<double>(value);
        }
    }
}

TEST(FormatFixed, LeavesNoFloatingPointFlagRaised) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double values[] = {1406.25L,
                                  -0.04L,
                                  0.1L,
                                  1e-30L,
                                  1e30L,
                                  22285610.9375L,
                                  std::numeric_limits<long double>::denorm_min()};
    for (long double value : values)
        for (int decimals : {1, 2})
            FormatFixed(value, decimals, ",");
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

} // namespace
} // namespace kalvera
