// The text conversion against glibc's strtold on the x87 unit, on seeded
// random texts: short ones for the quick path, texts on both sides of its
// seam (19 and 20 digits, scales of 27 and 28), long ones for the exact
// path, and exponents at the ends of the extended range. The calculation
// reads a value below the normal range as zero and one beyond it as no
// number; strtold's answer is mapped the same way.
#include "calc/text_number.h"
#include "support/extended_testing.h"
#include "support/halfway_text.h"
#include "support/x87_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#if KALVERA_HAS_X87

namespace kalvera {
namespace {

struct TTextShape {
    const char *name;
    int minDigits;
    int maxDigits;
    int minExponent; // of the last digit: value = digits x 10^exponent
    int maxExponent;
    int count;
};

void PrintTo(const TTextShape &shape, std::ostream *out) {
    *out << shape.name;
}

// strtold's answer, a subnormal read as zero and an infinity as no number.
std::optional<Extended> StrtoldAsTheCalculationReads(const std::string &text) {
    long double reference = std::strtold(text.c_str(), nullptr);
    if (std::isinf(reference))
        return std::nullopt;
    if (std::fpclassify(reference) == FP_SUBNORMAL)
        reference = std::signbit(reference) ? -0.0L : 0.0L;
    return FromX87(reference);
}

::testing::AssertionResult ReadsAsStrtold(const std::string &text) {
    const auto value = ParseRealText(text, ".");
    const auto reference = StrtoldAsTheCalculationReads(text);
    if (value.has_value() == reference.has_value() && (!value || SameBits(*value, *reference)))
        return ::testing::AssertionSuccess();
    const auto shown = [](const std::optional<Extended> &x) {
        return x ? ::testing::PrintToString(*x) : std::string("nothing");
    };
    return ::testing::AssertionFailure()
           << text.substr(0, 60) << "... (" << text.size() << " characters): read " << shown(value)
           << ", strtold " << shown(reference);
}

class TextAgainstStrtold : public ::testing::TestWithParam<TTextShape> {};

TEST_P(TextAgainstStrtold, SameExtendedNumber) {
    const TX87EnvironmentScope environment;
    const TTextShape &shape = GetParam();
    std::mt19937_64 random(std::hash<std::string>{}(shape.name));
    const auto in = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    };
    int mismatches = 0;
    for (int i = 0; i < shape.count; ++i) {
        const int digitCount = in(shape.minDigits, shape.maxDigits);
        std::string digits;
        for (int k = 0; k < digitCount; ++k)
            digits += static_cast<char>('0' + random() % 10);
        if (digits[0] == '0')
            digits[0] = static_cast<char>('1' + random() % 9);
        // Runs of nines and zeros make carries and exact ties likelier.
        if (i % 4 == 1)
            digits.replace(digits.size() / 2, std::string::npos, digits.size() - digits.size() / 2,
                           i % 8 == 1 ? '9' : '0');
        const int exponent = in(shape.minExponent, shape.maxExponent);
        // Half the texts carry a decimal point inside the digits.
        std::string text = random() % 2 ? "-" : "";
        int scale = exponent;
        if (i % 2 == 0 && digitCount > 1) {
            const int point = in(1, digitCount - 1);
            text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
                    digits.substr(static_cast<std::size_t>(point));
            scale += digitCount - point;
        } else {
            text += digits;
        }
        text += 'e';
        text += std::to_string(scale);

        if (!ReadsAsStrtold(text) && ++mismatches <= 10)
            ADD_FAILURE() << text;
    }
    EXPECT_EQ(mismatches, 0) << "of " << shape.count;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextAgainstStrtold,
                         ::testing::Values(TTextShape{"QuickPath", 1, 19, -27, 27, 40000},
                                           TTextShape{"SeamDigits", 19, 20, -30, 30, 40000},
                                           TTextShape{"SeamScale", 1, 19, -29, -26, 20000},
                                           TTextShape{"SeamScaleUp", 1, 19, 26, 29, 20000},
                                           TTextShape{"LongTexts", 20, 60, -60, 40, 20000},
                                           TTextShape{"VeryLongTexts", 300, 900, -1000, 100, 500},
                                           TTextShape{"NearTheTop", 1, 30, 4900, 4935, 5000},
                                           TTextShape{"NearTheBottom", 1, 30, -4990, -4920, 5000}),
                         [](const ::testing::TestParamInfo<TTextShape> &row) {
                             return std::string(row.param.name);
                         });

// Midpoints between neighbours and a hair to either side, at both ends of
// the range, with up to 11515 significant digits and the hair beyond them.
// Only against glibc's strtold: MinGW's misreads texts of thousands of
// digits (a number next to the smallest normal comes back as infinity);
// the replay table's halfway rows carry these cases to the other machines.
#if defined(__GLIBC__)
TEST(HalfwayTextAgainstStrtold, SameExtendedNumber) {
    const TX87EnvironmentScope environment;
    const Extended lowers[] = {
        Extended::FromBits(0x3B4F, 0x8000000000000000), // 2^-1200
        Extended::FromBits(0x0000, 0x7FFFFFFFFFFFFFFF), // the largest subnormal
        Extended::FromBits(0x0001, 0x8000000000000000), // the smallest normal
        Extended::FromBits(0x0001, 0xC000000000000001),
        Extended::FromBits(0x3FFF, 0x8000000000000000), // 1
        Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFE),
        Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // the largest finite number
    };
    for (const Extended lower : lowers)
        for (const int extraDigits : {1, 24, 12000}) {
            const THalfwayTexts texts = HalfwayTexts(lower, extraDigits);
            EXPECT_TRUE(ReadsAsStrtold(texts.Exact));
            EXPECT_TRUE(ReadsAsStrtold(texts.Above));
            EXPECT_TRUE(ReadsAsStrtold(texts.Below));
        }
}
#endif

} // namespace
} // namespace kalvera

#endif
