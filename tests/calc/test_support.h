// Helpers shared by the core's tests: exact comparison of stored 32-bit
// values (two floats are the same result only when their bit patterns are)
// and readable names for rows of case tables.
#pragma once

#include "calc/bit_cast.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace kalvera::test_support {

inline std::uint32_t Bits(float value) {
    return BitCast<std::uint32_t>(value);
}

inline std::string Describe(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.9g (%08X)", static_cast<double>(value),
                  static_cast<unsigned>(Bits(value)));
    return buffer;
}

// Names a parameterised test after its row's `name` field.
struct RowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row> &row) const {
        return row.param.name;
    }
};

} // namespace kalvera::test_support

// EXPECT_FLOAT_BITS(actual, 3.46410155f): equal bit patterns, shown as value and hex.
#define EXPECT_FLOAT_BITS(actual, expected)                                                        \
    EXPECT_EQ(::kalvera::test_support::Describe(actual),                                           \
              ::kalvera::test_support::Describe(expected))
