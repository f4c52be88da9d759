#include "calc/section_catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kalvera {

namespace {

// The standard heights, mm.
constexpr std::int32_t kHeights[] = {75, 100, 125, 150, 175, 200, 225, 250, 275};

// Each standard width with the heights it is sawn in, mm.
struct TWidthRange {
    std::int32_t B;
    std::int32_t LowestH;
    std::int32_t HighestH;
};

constexpr TWidthRange kWidths[] = {
    {40, 75, 275},   {44, 75, 275},   {50, 75, 275},   {60, 75, 275},
    {75, 75, 275},   {100, 100, 275}, {125, 125, 250}, {150, 150, 250},
    {175, 175, 250}, {200, 200, 250}, {250, 250, 250},
};

constexpr std::size_t CountSections() {
    std::size_t count = 0;
    for (const TWidthRange &width : kWidths)
        for (std::int32_t h : kHeights)
            count += (h >= width.LowestH && h <= width.HighestH) ? 1 : 0;
    return count;
}

constexpr auto BuildCatalogue() {
    std::array<TSection, CountSections()> sections{};
    std::size_t next = 0;
    for (const TWidthRange &width : kWidths)
        for (std::int32_t h : kHeights)
            if (h >= width.LowestH && h <= width.HighestH)
                sections[next++] = TSection{width.B, h};
    return sections;
}

constexpr auto kCatalogue = BuildCatalogue();

} // namespace

std::span<const TSection> StandardSections() {
    return kCatalogue;
}

TSectionRange StandardSectionRange() {
    const auto sections = StandardSections();
    const auto [narrowest, widest] = std::minmax_element(
        sections.begin(), sections.end(), [](TSection x, TSection y) { return x.B < y.B; });
    const auto [lowest, highest] = std::minmax_element(
        sections.begin(), sections.end(), [](TSection x, TSection y) { return x.H < y.H; });
    return {narrowest->B, widest->B, lowest->H, highest->H};
}

} // namespace kalvera
