// The quick estimate's arithmetic against the extended arithmetic: every
// result within its stated error, and comparisons exact.
#include "calc/rough_number.h"

#include "support/extended_testing.h"
#include "support/rough_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kalvera {
namespace {

Extended Magnitude(Extended x) {
    return x < Extended{0} ? -x : x;
}

// |estimate - exact| <= 2^-shift x |exact| (+ the extended reference's own
// rounding, far below).
::testing::AssertionResult Within(TRough estimate, Extended exact, int shift) {
    const Extended error = Magnitude(ValueOf(estimate) - exact);
    if (!(error <= Magnitude(exact) * PowerOfTwo(-shift)))
        return ::testing::AssertionFailure()
               << "estimate " << ToDouble(ValueOf(estimate)) << " of " << ToDouble(exact)
               << " is off by more than 2^-" << shift;
    return ::testing::AssertionSuccess();
}

TEST(Rough, ConvertsFloatsAndWholeNumbersExactly) {
    for (float value : {1.0f, -1.0f, 0.001f, 600.0f, 3.4e38f, -1e-45f, 1.17549435e-38f,
                        5.877472e-39f, 16777215.0f, -0.8f}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(SameBits(ValueOf(TRough::Of(value)), Extended{value}));
    }
    for (std::int64_t whole : {std::int64_t{1}, std::int64_t{-6}, std::int64_t{2147483647},
                               std::int64_t{-2147483647}, std::int64_t{1} << 20}) {
        SCOPED_TRACE(whole);
        EXPECT_TRUE(SameBits(ValueOf(TRough::Of(whole)), Extended{whole}));
    }
    EXPECT_TRUE(TRough::Of(0.0f).IsZero());
    EXPECT_TRUE(TRough::Of(-0.0f).IsZero());
    EXPECT_TRUE(TRough::Of(std::int64_t{0}).IsZero());
}

TEST(Rough, TruncatesExtendedAndLongWholeNumbersWithinTheirBound) {
    const std::vector<Extended> values = {
        Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B), // 0.001
        Extended::FromBits(0xBFFB, 0xAAAAAAAAAAAAAAAB), // -1/12
        Extended::FromBits(0x0000, 0x0000000000000001), // the least subnormal
        Extended::FromBits(0x0000, 0x4000000000000123), // a subnormal
        Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // the largest
    };
    for (const Extended &value : values) {
        SCOPED_TRACE(::testing::PrintToString(value));
        EXPECT_TRUE(Within(TRough::Of(value), value, 30));
    }
    const std::int64_t large = (std::int64_t{1} << 62) - 1;
    EXPECT_TRUE(Within(TRough::Of(large), Extended{large}, 30));
    EXPECT_TRUE(Within(TRough::Of(-large), Extended{-large}, 30));
}

// Operands across signs and some hundreds of binary orders, with the
// significands that carry furthest.
std::vector<float> Operands() {
    std::vector<float> operands = {1.0f,        -1.0f,    1.99999988f,    -1.99999988f, 1.00000012f,
                                   3.0f,        0.1f,     -7.5e-30f,      2.5e30f,      1e-40f,
                                   16777215.0f, -3.4e38f, 1.17549435e-38f};
    std::mt19937 random(20261213);
    std::uniform_real_distribution<float> significand(1.0f, 2.0f);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::bernoulli_distribution negative(0.5);
    for (int i = 0; i < 400; ++i) {
        const float value = std::ldexp(significand(random), exponent(random));
        operands.push_back(negative(random) ? -value : value);
    }
    return operands;
}

TEST(Rough, SumsProductsAndQuotientsStayWithinTheirBound) {
    const std::vector<float> operands = Operands();
    for (std::size_t i = 0; i < operands.size(); ++i) {
        for (std::size_t j = i; j < operands.size(); j += 7) {
            const float a = operands[i];
            const float b = operands[j];
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const TRough x = TRough::Of(a);
            const TRough y = TRough::Of(b);
            const Extended ea{a};
            const Extended eb{b};
            EXPECT_TRUE(Within(x * y, ea * eb, 29));
            EXPECT_TRUE(Within(x / y, ea / eb, 29));
            // A sum: 2^-29 of itself and 2^-59 of the larger operand.
            const Extended sum = ea + eb;
            const Extended larger = Magnitude(ea) < Magnitude(eb) ? Magnitude(eb) : Magnitude(ea);
            EXPECT_LE(Magnitude(ValueOf(x + y) - sum),
                      Magnitude(sum) * PowerOfTwo(-29) + larger * PowerOfTwo(-59));
            EXPECT_LE(Magnitude(ValueOf(x - y) - (ea - eb)),
                      Magnitude(ea - eb) * PowerOfTwo(-29) + larger * PowerOfTwo(-59));
        }
    }
}

TEST(Rough, CancellingSumsComeOutExact) {
    EXPECT_TRUE((TRough::Of(1.5f) - TRough::Of(1.5f)).IsZero());
    EXPECT_TRUE(SameBits(ValueOf(TRough::Of(1.00000012f) - TRough::Of(1.0f)),
                         Extended{1.00000012f} - Extended{1.0f}));
    EXPECT_TRUE(
        SameBits(ValueOf(TRough::Of(-3.0f) + TRough::Of(1e-40f)), ValueOf(TRough::Of(-3.0f))));
}

TEST(Rough, ComparesExactly) {
    const std::vector<float> ordered = {-3.4e38f,    -2.0f,       -1.99999988f, -1.0f,
                                        -1e-45f,     0.0f,        1e-45f,       1.0f,
                                        1.00000012f, 1.99999988f, 2.0f,         3.4e38f};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE(std::to_string(ordered[i]) + " against " + std::to_string(ordered[j]));
            EXPECT_EQ(TRough::Of(ordered[i]) < TRough::Of(ordered[j]), i < j);
            EXPECT_EQ(TRough::Of(ordered[i]) > TRough::Of(ordered[j]), i > j);
        }
    }
}

TEST(Rough, WidensAwayFromZeroAndNarrowsTowardsIt) {
    for (float value : {1.0f, -1.0f, 1.99999988f, -1.99999988f, 3e-30f, -3e30f}) {
        SCOPED_TRACE(value);
        const TRough x = TRough::Of(value);
        const Extended exact{value};
        const Extended step = Magnitude(exact) * PowerOfTwo(-11);
        const Extended widened = ValueOf(x.Widened(11));
        const Extended narrowed = ValueOf(x.Narrowed(11));
        // Moved by 2^-11 of the value, less at most 2^-30 of it.
        const Extended slack = Magnitude(exact) * PowerOfTwo(-30);
        EXPECT_LE(Magnitude(widened - exact), step);
        EXPECT_GE(Magnitude(widened - exact), step - slack);
        EXPECT_LE(Magnitude(narrowed - exact), step);
        EXPECT_GE(Magnitude(narrowed - exact), step - slack);
        EXPECT_GT(Magnitude(widened), Magnitude(exact));
        EXPECT_LT(Magnitude(narrowed), Magnitude(exact));
        EXPECT_EQ(x.Widened(11).IsNegative(), value < 0);
        EXPECT_EQ(x.Narrowed(11).IsNegative(), value < 0);
    }
}

TEST(Rough, MagnitudeBracketsTheValue) {
    for (float value : {1.0f, 1.99999988f, 2.0f, -0.75f, 1e-40f, 3e38f}) {
        SCOPED_TRACE(value);
        const TRough x = TRough::Of(value);
        EXPECT_LE(PowerOfTwo(x.Magnitude()), Magnitude(Extended{value}));
        EXPECT_LT(Magnitude(Extended{value}), PowerOfTwo(x.Magnitude() + 1));
    }
}

} // namespace
} // namespace kalvera
