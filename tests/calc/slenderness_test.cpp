// The slender-section predicate on the sizes a designer would try.
#include "calc/slenderness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kalvera {
namespace {

struct TSlenderCase {
    const char *name;
    TSection Section;
    bool Slender;
};

class Slenderness : public ::testing::TestWithParam<TSlenderCase> {};

TEST_P(Slenderness, IsHeightAboveFourWidths) {
    EXPECT_EQ(IsSlender(GetParam().Section), GetParam().Slender);
}

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Sections, Slenderness,
    ::testing::Values(TSlenderCase{"b40_h150_ratio_3_75", {40, 150}, false},
                      TSlenderCase{"b40_h160_exactly_4", {40, 160}, false},
                      TSlenderCase{"b40_h175_ratio_4_375", {40, 175}, true},
                      TSlenderCase{"b40_h200_ratio_5", {40, 200}, true},
                      TSlenderCase{"b40_h275_ratio_6_875", {40, 275}, true},
                      TSlenderCase{"b44_h175_ratio_3_98", {44, 175}, false},
                      TSlenderCase{"b50_h200_exactly_4", {50, 200}, false},
                      TSlenderCase{"b50_h201_just_above_4", {50, 201}, true},
                      TSlenderCase{"b50_h225_ratio_4_5", {50, 225}, true},
                      TSlenderCase{"b75_h300_exactly_4", {75, 300}, false},
                      TSlenderCase{"b250_h250_square", {250, 250}, false},
                      TSlenderCase{"b0_no_width", {0, 200}, false},
                      TSlenderCase{"negative_width", {-40, 200}, false},
                      // 4 b overflows 32 bits here; the check must not.
                      TSlenderCase{"b_quarter_of_range_h_largest", {kLargest / 4, kLargest}, true},
                      TSlenderCase{"b_largest_h_largest", {kLargest, kLargest}, false}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace kalvera
