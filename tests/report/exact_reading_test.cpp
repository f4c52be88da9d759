// The input table's numbers read back: the shortest text that the
// calculation's own reading turns into the same stored value, so that two
// different stored inputs never print alike.
#include "calc/bit_cast.h"
#include "calc/rafter_input.h"
#include "calc/text_number.h"
#include "report/exact_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace kalvera {
namespace {

struct TReadingRow {
    const char *name;
    TInputField field;
    const char *typed;
    const char *symbol;
    const char *printed;
};

class ExactReadings : public testing::TestWithParam<TReadingRow> {};

TEST_P(ExactReadings, PrintTheShortestTextOfTheStoredValue) {
    const TReadingRow &row = GetParam();
    const auto read = ParseRealText(row.typed, row.symbol);
    ASSERT_TRUE(read);
    EXPECT_EQ(ExactReading(row.field, StoredReading(row.field, *read), row.symbol), row.printed);
}

using enum TInputField;
INSTANTIATE_TEST_SUITE_P(
    Fields, ExactReadings,
    testing::Values(TReadingRow{"SpanInMillimetres", LEA, "3000", ",", "3000"},
                    TReadingRow{"SnowFactor", LEYf, "1,6", ",", "1,6"},
                    TReadingRow{"SnowFactorPoint", LEYf, "1.6", ".", "1.6"},
                    // Six digits printed both as "222,857": seven tell them apart.
                    TReadingRow{"LoadAtTheLimitLow", LEqr, "222,8571", ",", "222,8571"},
                    TReadingRow{"LoadAtTheLimitHigh", LEqr, "222,8572", ",", "222,8572"},
                    // More digits typed than a float keeps: the stored value's own.
                    TReadingRow{"TooManyDigits", LEqr, "222,857142857", ",", "222,85715"},
                    TReadingRow{"BattenSpacing", LEObrStep, "350", ",", "350"},
                    TReadingRow{"OddMillimetres", LEStrStep, "1234,567", ",", "1234,567"},
                    TReadingRow{"Negative", LEB, "-800", ",", "-800"},
                    TReadingRow{"Zero", LEPokr, "0", ",", "0"},
                    TReadingRow{"NegativeZero", LEUgol, "-0", ",", "-0"},
                    TReadingRow{"NegativeZeroMillimetres", LEB, "-0", ",", "-0"}),
    [](const auto &row) { return std::string(row.param.name); });

// Whatever float a field holds, its printed text reads back to it bit for bit.
TEST(ExactReadingsRoundTrip, EveryPrintedTextReadsBackToItsFloat) {
    std::mt19937 random(20270104);
    std::uniform_real_distribution<float> exponent(-6, 9);
    std::uniform_real_distribution<float> mantissa(1, 10);
    for (int i = 0; i < 3000; ++i) {
        const float value = mantissa(random) * std::pow(10.0f, exponent(random));
        for (TInputField field : {LEA, LESnow}) {
            for (const char *symbol : {",", "."}) {
                const float stored = IsMillimetreField(field) ? value / 1000 : value;
                const std::string text = ExactReading(field, stored, symbol);
                const auto read = ParseRealText(text, symbol);
                ASSERT_TRUE(read) << text;
                EXPECT_EQ(BitCast<std::uint32_t>(StoredReading(field, *read)),
                          BitCast<std::uint32_t>(stored))
                    << text;
            }
        }
    }
}

} // namespace
} // namespace kalvera
