// Exhaustive check of the stored cosine of the pitch against the x87 unit's
// cosl, as the calculation formed it before it had a cosine of its own.
//
// Every float pitch in [0, 90] degrees must store the same float CosA. Past
// 90 degrees (a seeded sample up to the largest pitch with a cosine) the two
// may differ only where cosl's value lies within rounding noise of a
// boundary between two floats, where neither answer is more right.
//
//   cosine_check                 # all of [0, 90] and the sample beyond
//   cosine_check 0x42000000      # from this pitch's bits up to 90, then the sample beyond
//   cosine_check 0 0x3F800000    # pitches with bits in this range only
//
// Slow (minutes); not part of the tests.
#include "calc/extended.h"
#include "calc/loads.h"
#include "support/x87_reference.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using namespace kalvera;

// The stored cosine as the calculation formed it on the x87 unit: the angle
// in radians through double, then cosl, then rounded to float.
long double ReferenceCosine(float ugol) {
    const double radians = static_cast<double>(static_cast<long double>(3.141592) *
                                               static_cast<long double>(ugol) * (1.0L / 180));
    return std::cos(static_cast<long double>(radians));
}

// How far, in ulps of the extended value, cosl's value lies from the nearest
// boundary between two floats (the midpoint of two neighbours).
double UlpsFromFloatBoundary(long double value) {
    const float stored = static_cast<float>(value);
    const float neighbour =
        std::nextafter(stored, static_cast<long double>(stored) < value ? 2.0f : -2.0f);
    const long double boundary =
        (static_cast<long double>(stored) + static_cast<long double>(neighbour)) / 2;
    const long double ulp = std::nextafter(std::fabs(value), 2.0L) - std::fabs(value);
    return static_cast<double>(std::fabs(value - boundary) / ulp);
}

struct TTally {
    std::uint64_t checked = 0;
    std::uint64_t differing = 0;
    std::uint64_t differingFarFromBoundary = 0;
};

void Check(float ugol, TTally &tally, bool mustAgree) {
    const long double reference = ReferenceCosine(ugol);
    const auto expected = static_cast<float>(reference);
    const float actual = CosineOfPitch(ugol);
    ++tally.checked;
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return;
    ++tally.differing;
    const double ulps = UlpsFromFloatBoundary(reference);
    const bool noise = ulps <= 4;
    if (!noise || mustAgree)
        ++tally.differingFarFromBoundary;
    std::printf("pitch %.9g (%08" PRIX32 "): stored %08" PRIX32 ", cosl gives %08" PRIX32
                ", cosl value %.3f ulps from a float boundary\n",
                static_cast<double>(ugol), std::bit_cast<std::uint32_t>(ugol),
                std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected), ulps);
}

} // namespace

int main(int argc, char **argv) {
    const TX87EnvironmentScope environment; // cosl at 64-bit precision, round to nearest
    const std::uint32_t ninety = std::bit_cast<std::uint32_t>(90.0f);
    const auto first = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0)) : 0;
    const auto last =
        argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 0)) : ninety;

    TTally inRange;
    for (std::uint32_t bits = first; bits <= last; ++bits) {
        Check(std::bit_cast<float>(bits), inRange, true);
        if ((bits & 0x3FFFFFF) == 0)
            std::fprintf(stderr, "%08" PRIX32 " of %08" PRIX32 "\n", bits, last);
    }
    std::printf("pitch bits %08" PRIX32 " to %08" PRIX32 ": %" PRIu64 " pitches, %" PRIu64
                " differ\n",
                first, last, inRange.checked, inRange.differing);

    // Beyond 90 degrees: every float up to 1e6 degrees in steps, then
    // random pitches up to where the angle reaches 2^53 radians.
    TTally beyond;
    if (last == ninety) {
        const std::uint32_t upTo = std::bit_cast<std::uint32_t>(1e6f);
        for (std::uint32_t bits = ninety + 1; bits <= upTo; bits += 7)
            Check(std::bit_cast<float>(bits), beyond, false);
        std::mt19937 random(2026);
        std::uniform_real_distribution<float> exponent(6, 17.7f);
        for (int i = 0; i < 20'000'000; ++i)
            Check(std::pow(10.0f, exponent(random)), beyond, false);
    }
    std::printf("beyond 90 degrees: %" PRIu64 " pitches, %" PRIu64 " differ, %" PRIu64
                " of them away from a float boundary\n",
                beyond.checked, beyond.differing, beyond.differingFarFromBoundary);
    return inRange.differing == 0 && beyond.differingFarFromBoundary == 0 ? 0 : 1;
}
