// The 64-by-64-bit multiply that machines without a wider multiply use,
// against the compiler's own 128-bit product, on every machine: operands
// whose halves carry the most into each other, and seeded random ones.
#include "calc/extended_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace kalvera {
namespace {

void ExpectExact(std::uint64_t a, std::uint64_t b) {
    const TUInt128 expected = TUInt128{a} * b;
    const TUInt128 product = MultiplyWideInHalves(a, b);
    EXPECT_EQ(static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(expected >> 64))
        << std::hex << a << " x " << b;
    EXPECT_EQ(static_cast<std::uint64_t>(product), static_cast<std::uint64_t>(expected))
        << std::hex << a << " x " << b;
}

TEST(MultiplyWideInHalves, OperandsWhoseHalvesCarryTheMost) {
    const std::uint64_t operands[] = {0,
                                      1,
                                      0xFFFFFFFF,
                                      0x100000000,
                                      0xFFFFFFFF00000000,
                                      0x8000000000000000,
                                      0x80000000FFFFFFFF,
                                      0xFFFFFFFFFFFFFFFE,
                                      0xFFFFFFFFFFFFFFFF,
                                      0xC90FDAA22168C234};
    for (std::uint64_t a : operands)
        for (std::uint64_t b : operands)
            ExpectExact(a, b);
}

TEST(MultiplyWideInHalves, SeededRandomOperands) {
    std::mt19937_64 random(0x6D756C7469706C79ull);
    for (int i = 0; i < 300000; ++i) {
        // Halves of all ones overflow the middle sum the most; mix them in.
        std::uint64_t a = random();
        std::uint64_t b = random();
        if (i % 4 == 1)
            a |= 0xFFFFFFFF;
        if (i % 4 == 2)
            b |= 0xFFFFFFFF00000000;
        ExpectExact(a, b);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace kalvera
