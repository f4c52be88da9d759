// The software extended number against the x87 unit, bit for bit: every
// pair of an edge table, then millions of seeded random operands of several
// shapes. Runs where the x87 unit exists (x86-64); elsewhere the committed
// replay table carries the x87 results.
#include "calc/extended_number.h"
#include "support/same_bits.h"
#include "support/x87_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if KALVERA_HAS_X87

namespace kalvera {
namespace {

std::string Show(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.SignExponent(), x.Significand());
    return text;
}

enum class TOperation { Add, Subtract, Multiply, Divide };

Extended Soft(TOperation operation, Extended a, Extended b) {
    switch (operation) {
    case TOperation::Add:
        return a + b;
    case TOperation::Subtract:
        return a - b;
    case TOperation::Multiply:
        return a * b;
    case TOperation::Divide:
        return a / b;
    }
    return {};
}

Extended Hard(TOperation operation, Extended a, Extended b) {
    // volatile keeps the compiler from folding or reordering the x87 work.
    volatile long double x = ToX87(a);
    volatile long double y = ToX87(b);
    long double result = 0;
    switch (operation) {
    case TOperation::Add:
        result = x + y;
        break;
    case TOperation::Subtract:
        result = x - y;
        break;
    case TOperation::Multiply:
        result = x * y;
        break;
    case TOperation::Divide:
        result = x / y;
        break;
    }
    return FromX87(result);
}

constexpr const char *kOperationNames[] = {"+", "-", "*", "/"};

// Counts disagreements and reports the first few of them.
class TComparison {
  public:
    void Binary(Extended a, Extended b) {
        for (TOperation operation :
             {TOperation::Add, TOperation::Subtract, TOperation::Multiply, TOperation::Divide}) {
            const Extended soft = Soft(operation, a, b);
            const Extended hard = Hard(operation, a, b);
            ++operations_;
            if (!SameBits(soft, hard))
                Report(Show(a) + " " + kOperationNames[static_cast<int>(operation)] + " " + Show(b),
                       Show(soft), Show(hard));
        }
        Compare(a, b);
    }

    void Unary(Extended a) {
        const long double x = ToX87(a);
        const float softFloat = ToFloat(a);
        const auto hardFloat = static_cast<float>(x);
        const double softDouble = ToDouble(a);
        const auto hardDouble = static_cast<double>(x);
        operations_ += 2;
        if (std::bit_cast<std::uint32_t>(softFloat) != std::bit_cast<std::uint32_t>(hardFloat))
            Report("float(" + Show(a) + ")", Show(softFloat), Show(hardFloat));
        if (std::bit_cast<std::uint64_t>(softDouble) != std::bit_cast<std::uint64_t>(hardDouble))
            Report("double(" + Show(a) + ")", Show(softDouble), Show(hardDouble));
    }

    void Widening(float f, double d, std::int64_t i) {
        operations_ += 3;
        if (!SameBits(Extended(f), FromX87(static_cast<long double>(f))))
            Report("widen float " + Show(Extended(f)), "", "");
        if (!SameBits(Extended(d), FromX87(static_cast<long double>(d))))
            Report("widen double " + Show(Extended(d)), "", "");
        if (!SameBits(Extended(i), FromX87(static_cast<long double>(i))))
            Report("widen integer " + std::to_string(i), Show(Extended(i)), "");
    }

    std::int64_t Operations() const { return operations_; }
    std::int64_t Mismatches() const { return mismatches_; }

  private:
    void Compare(Extended a, Extended b) {
        const long double x = ToX87(a);
        const long double y = ToX87(b);
        operations_ += 4;
        const bool soft[] = {a<b, a <= b, a == b, a> b};
        const bool hard[] = {x<y, x <= y, x == y, x> y};
        for (int i = 0; i < 4; ++i)
            if (soft[i] != hard[i])
                Report("compare " + Show(a) + " " + Show(b) + " #" + std::to_string(i),
                       soft[i] ? "true" : "false", hard[i] ? "true" : "false");
    }

    static std::string Show(float f) {
        char text[16];
        std::snprintf(text, sizeof text, "%08" PRIX32, std::bit_cast<std::uint32_t>(f));
        return text;
    }
    static std::string Show(double d) {
        char text[24];
        std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(d));
        return text;
    }
    static std::string Show(Extended x) { return kalvera::Show(x); }

    void Report(const std::string &what, const std::string &soft, const std::string &hard) {
        if (++mismatches_ <= 20)
            ADD_FAILURE() << what << ": software " << soft << ", x87 " << hard;
    }

    std::int64_t operations_ = 0;
    std::int64_t mismatches_ = 0;
};

Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::FromBits(signExponent, significand);
}

// Zeros, subnormals, the extremes of every format the calculation touches,
// infinities, NaNs and neighbours of one and of powers of two.
std::vector<Extended> EdgeValues() {
    const std::vector<Extended> magnitudes = {
        Bits(0x0000, 0), // zero
        Bits(0x0000, 1), // smallest subnormal
        Bits(0x0000, 2),
        Bits(0x0000, 0x4000000000000000), // half the smallest normal
        Bits(0x0000, 0x7FFFFFFFFFFFFFFF), // largest subnormal
        Bits(0x0001, 0x8000000000000000), // smallest normal
        Bits(0x0001, 0x8000000000000001),
        Bits(0x0002, 0x8000000000000000),
        Bits(0x3FFF, 0x8000000000000000), // 1
        Bits(0x3FFF, 0x8000000000000001), // 1 + ulp
        Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF), // 1 - ulp/2
        Bits(0x3FFF, 0xC000000000000000), // 1.5
        Bits(0x4000, 0x8000000000000000), // 2
        Bits(0x4000, 0xFFFFFFFFFFFFFFFF), // 4 - ulp
        Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), // 1/3
        Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), // 0.1
        Bits(0x403E, 0xFFFFFFFFFFFFFFFF), // 2^64 - 1
        Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // largest
        Bits(0x7FFE, 0x8000000000000000),
        Bits(0x7FFF, 0x8000000000000000), // infinity
        Bits(0x7FFF, 0xC000000000000000), // quiet NaN
        Bits(0x7FFF, 0xC000000000000123), // quiet NaN with a payload
        Bits(0x7FFF, 0x8000000000000001), // signalling NaN
        Bits(0x7FFF, 0xA000000000000000), // signalling NaN
        Bits(0x407E, 0xFFFFFF0000000000), // largest float
        Bits(0x407E, 0xFFFFFF8000000000), // halfway past it
        Bits(0x407E, 0xFFFFFF7FFFFFFFFF), // just below halfway
        Bits(0x3F81, 0x8000000000000000), // smallest normal float
        Bits(0x3F6A, 0x8000000000000000), // smallest subnormal float
        Bits(0x3F69, 0x8000000000000000), // half of it
        Bits(0x3F69, 0x8000000000000001), // just over half of it
        Bits(0x3F80, 0xFFFFFF0000000000), // subnormal float rounding up
        Bits(0x43FE, 0xFFFFFFFFFFFFF800), // largest double
        Bits(0x43FE, 0xFFFFFFFFFFFFFC00), // halfway past it
        Bits(0x3C01, 0x8000000000000000), // smallest normal double
        Bits(0x3BCD, 0x8000000000000000), // smallest subnormal double
        Bits(0x3BCC, 0x8000000000000000), // half of it
        Bits(0x3FFF, 0x8000008000000000), // float tie, even below
        Bits(0x3FFF, 0x8000018000000000), // float tie, odd below
        Bits(0x3FFF, 0x8000000000000400), // double tie, even below
        Bits(0x3FFF, 0x8000000000000C00), // double tie, odd below
        Bits(0x0000, 0x8000000000000001), // pseudo-denormal
        Bits(0x3FFF, 0x4000000000000000), // unnormal: no integer bit
    };
    std::vector<Extended> values;
    for (Extended m : magnitudes) {
        values.push_back(m);
        values.push_back(-m);
    }
    return values;
}

struct FpScope : ::testing::Test {
    // Round to nearest at 64-bit precision, whatever the process began with.
    TX87EnvironmentScope environment;
};

using ExtendedAgainstX87 = FpScope;

TEST_F(ExtendedAgainstX87, EveryPairOfTheEdgeTable) {
    const std::vector<Extended> values = EdgeValues();
    TComparison comparison;
    for (Extended a : values) {
        comparison.Unary(a);
        for (Extended b : values)
            comparison.Binary(a, b);
    }
    EXPECT_EQ(comparison.Mismatches(), 0) << "of " << comparison.Operations();
}

// Random operands, each drawn from one of several shapes that reach the
// corners of the rounding: any bits at all, near neighbours that cancel,
// short significands whose sums and products fall on exact ties, the edges
// of the exponent range, and widened floats and doubles as the calculation
// forms them.
class TOperandSource {
  public:
    explicit TOperandSource(std::uint64_t seed) : random_(seed) {}

    Extended Any() {
        const auto sign = static_cast<std::uint16_t>(random_() & 0x8000);
        const auto exponent = static_cast<std::uint16_t>(random_() % 0x7FFF);
        std::uint64_t significand = random_();
        if (exponent != 0)
            significand |= Extended::kIntegerBit;
        return Bits(sign | exponent, significand);
    }

    Extended Near(Extended x) {
        const int exponent = x.BiasedExponent() + static_cast<int>(random_() % 5) - 2;
        if (exponent < 1 || exponent > 0x7FFE)
            return x;
        const auto offset = static_cast<std::int64_t>(random_() % 2001) - 1000;
        const std::uint64_t significand =
            (x.Significand() + static_cast<std::uint64_t>(offset)) | Extended::kIntegerBit;
        return Bits(
            static_cast<std::uint16_t>((random_() & 0x8000) | static_cast<std::uint64_t>(exponent)),
            significand);
    }

    Extended Short() {
        const int bits = 1 + static_cast<int>(random_() % 40);
        const std::uint64_t top = random_() >> (64 - bits);
        const std::uint64_t significand = Extended::kIntegerBit | (top << (63 - bits));
        const auto exponent = static_cast<std::uint16_t>(16383 - 40 + random_() % 80);
        return Bits(static_cast<std::uint16_t>(random_() & 0x8000) | exponent, significand);
    }

    Extended Ranged(int low, int high) {
        const auto exponent = static_cast<std::uint16_t>(
            low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1)));
        std::uint64_t significand = random_();
        if (exponent != 0)
            significand |= Extended::kIntegerBit;
        return Bits(static_cast<std::uint16_t>((random_() & 0x8000) | std::uint64_t{exponent}),
                    significand);
    }

    Extended FloatLike() {
        const auto bits = static_cast<std::uint32_t>(random_());
        const float f = std::bit_cast<float>(bits);
        return Extended(f);
    }

    // Any bits at most 70 places below or above x: the addition aligns
    // such operands in one word up to 63 places apart and shifts anything
    // farther into a sticky bit.
    Extended Aligned(Extended x) {
        const int exponent = x.BiasedExponent() + static_cast<int>(random_() % 141) - 70;
        if (exponent < 1 || exponent > 0x7FFE)
            return x;
        return Bits(static_cast<std::uint16_t>((random_() & 0x8000) | std::uint64_t(exponent)),
                    random_() | Extended::kIntegerBit);
    }

    Extended DoubleLike() { return Extended(std::bit_cast<double>(random_())); }

    std::uint64_t Next() { return random_(); }

  private:
    std::mt19937_64 random_;
};

struct TShape {
    const char *name;
    int pairs;
};

void PrintTo(const TShape &shape, std::ostream *out) {
    *out << shape.name;
}

class RandomOperands : public FpScope, public ::testing::WithParamInterface<TShape> {};

TEST_P(RandomOperands, AgreeBitForBit) {
    const TShape &shape = GetParam();
    TOperandSource source(0x6B616C76657261ull ^ std::hash<std::string>{}(shape.name));
    TComparison comparison;
    const std::string name = shape.name;
    for (int i = 0; i < shape.pairs; ++i) {
        Extended a;
        Extended b;
        if (name == "AnyBits") {
            a = source.Any();
            b = source.Any();
        } else if (name == "Cancellation") {
            a = source.Any();
            b = source.Near(a);
        } else if (name == "AlignmentDistances") {
            a = source.Any();
            b = source.Aligned(a);
        } else if (name == "ExactTies") {
            a = source.Short();
            b = source.Short();
        } else if (name == "Underflow") {
            a = source.Ranged(0, 40);
            b = source.Ranged(0x3FFF - 80, 0x3FFF + 80);
        } else if (name == "Overflow") {
            a = source.Ranged(0x7FFE - 40, 0x7FFE);
            b = source.Ranged(0x3FFF - 80, 0x3FFF + 80);
        } else if (name == "NarrowingEdges") {
            // Around the float and double ranges' ends, where narrowing
            // overflows or goes subnormal.
            const int centres[] = {0x3F6A, 0x3F81, 0x407E, 0x3BCD, 0x3C01, 0x43FE};
            const int centre = centres[source.Next() % 6];
            a = source.Ranged(centre - 30, centre + 30);
            b = source.Ranged(0x3FFF - 2, 0x3FFF + 2);
        } else {
            a = source.FloatLike();
            b = i % 2 ? source.FloatLike() : source.DoubleLike();
            comparison.Widening(std::bit_cast<float>(static_cast<std::uint32_t>(source.Next())),
                                std::bit_cast<double>(source.Next()),
                                static_cast<std::int64_t>(source.Next()) >>
                                    static_cast<int>(source.Next() % 64));
        }
        comparison.Binary(a, b);
        comparison.Unary(a);
        comparison.Unary(Soft(static_cast<TOperation>(i % 4), a, b));
    }
    EXPECT_EQ(comparison.Mismatches(), 0) << "of " << comparison.Operations();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RandomOperands,
    ::testing::Values(TShape{"AnyBits", 200000}, TShape{"Cancellation", 150000},
                      TShape{"AlignmentDistances", 150000}, TShape{"ExactTies", 150000},
                      TShape{"Underflow", 100000}, TShape{"Overflow", 60000},
                      TShape{"NarrowingEdges", 100000}, TShape{"FloatsAndDoubles", 150000}),
    [](const ::testing::TestParamInfo<TShape> &row) { return std::string(row.param.name); });

} // namespace
} // namespace kalvera

#endif
