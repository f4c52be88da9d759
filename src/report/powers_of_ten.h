// Exact powers of ten in 64-bit integers, shared by the digit generation and
// the rounding of the report's number formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalvera {

inline constexpr int kLargestExactPowerOfTen = 19; // 10^19 still fits 64 bits

inline constexpr std::array<std::uint64_t, kLargestExactPowerOfTen + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kLargestExactPowerOfTen + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// 10^n for 0 <= n <= 19.
constexpr std::uint64_t PowerOfTen(int n) {
    return kPowersOfTen[static_cast<std::size_t>(n)];
}

} // namespace kalvera
