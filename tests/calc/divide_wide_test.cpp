// The 128-by-64-bit division that machines without such an instruction use,
// against the compiler's own 128-bit division, on every machine: the edges
// of its contract (numerator just below divisor x 2^64, the smallest and
// largest normalised divisors) and seeded random operands, among them
// divisors whose low half makes the first digit estimate too large.
#include "calc/extended_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace kalvera {
namespace {

using extended_detail::DivideWideInHalves;
using extended_detail::TQuotient;

void ExpectExact(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    const TUInt128 numerator = (TUInt128{high} << 64) | low;
    const TQuotient q = DivideWideInHalves(high, low, divisor);
    EXPECT_EQ(q.quotient, static_cast<std::uint64_t>(numerator / divisor))
        << std::hex << high << ':' << low << " / " << divisor;
    EXPECT_EQ(q.remainder, static_cast<std::uint64_t>(numerator % divisor))
        << std::hex << high << ':' << low << " / " << divisor;
}

TEST(DivideWideInHalves, EdgesOfItsContract) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const std::uint64_t divisors[] = {kTop,
                                      kTop + 1,
                                      kAll,
                                      kAll - 1,
                                      0x8000000100000000,
                                      0xFFFFFFFF00000000,
                                      0x80000000FFFFFFFF,
                                      0xC90FDAA22168C234};
    for (std::uint64_t d : divisors) {
        ExpectExact(0, 0, d);
        ExpectExact(0, kAll, d);
        ExpectExact(d - 1, kAll, d); // the largest numerator allowed
        ExpectExact(d - 1, 0, d);
        ExpectExact(d >> 1, d << 63, d); // a significand over itself: 2^63
        ExpectExact(kTop - 1, kAll, d);
    }
}

TEST(DivideWideInHalves, SeededRandomOperands) {
    std::mt19937_64 random(0x646976696465ull);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t divisor = random() | (std::uint64_t{1} << 63);
        // Low halves near zero and near all ones make the estimates wrong
        // most often; mix them in.
        const std::uint64_t shaped =
            i % 3 == 0 ? divisor
                       : (i % 3 == 1 ? divisor & 0xFFFFFFFF00000000 : divisor | 0xFFFFFFFF);
        const std::uint64_t high = random() % shaped;
        ExpectExact(high, random(), shaped);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace kalvera
