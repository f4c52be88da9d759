#include "calc/section_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kalvera {
namespace {

struct TWidthHeights {
    std::int32_t B;
    std::vector<std::int32_t> Heights;
};

// The sawmill's list, width by width.
const TWidthHeights kStandard[] = {
    {40, {75, 100, 125, 150, 175, 200, 225, 250, 275}},
    {44, {75, 100, 125, 150, 175, 200, 225, 250, 275}},
    {50, {75, 100, 125, 150, 175, 200, 225, 250, 275}},
    {60, {75, 100, 125, 150, 175, 200, 225, 250, 275}},
    {75, {75, 100, 125, 150, 175, 200, 225, 250, 275}},
    {100, {100, 125, 150, 175, 200, 225, 250, 275}},
    {125, {125, 150, 175, 200, 225, 250}},
    {150, {150, 175, 200, 225, 250}},
    {175, {175, 200, 225, 250}},
    {200, {200, 225, 250}},
    {250, {250}},
};

TEST(StandardSections, EveryWidthHasExactlyItsStandardHeights) {
    std::vector<TSection> expected;
    for (const TWidthHeights &width : kStandard)
        for (std::int32_t h : width.Heights)
            expected.push_back({width.B, h});
    const auto catalogue = StandardSections();
    EXPECT_EQ(std::vector<TSection>(catalogue.begin(), catalogue.end()), expected);
}

TEST(StandardSections, NoSectionIsWiderThanItIsHigh) {
    for (const TSection &section : StandardSections())
        EXPECT_GE(section.H, section.B) << section.B << " x " << section.H;
}

TEST(StandardSections, RangeSpansTheCatalogueAndNoMore) {
    const TSectionRange range = StandardSectionRange();
    for (const TSection &s : StandardSections())
        EXPECT_TRUE(range.Contains(s.B, s.H)) << s.B << " x " << s.H;
    EXPECT_EQ((std::array{range.MinB, range.MaxB, range.MinH, range.MaxH}),
              (std::array<std::int32_t, 4>{40, 250, 75, 275}));
    EXPECT_FALSE(range.Contains(39, 150));
    EXPECT_FALSE(range.Contains(50, 276));
}

TEST(Section, AreaIsWidthTimesHeightWithoutOverflow) {
    EXPECT_EQ((TSection{50, 150}.Area()), 7500);
    EXPECT_EQ((TSection{2147483647, 2}.Area()), 4294967294);
}

} // namespace
} // namespace kalvera
