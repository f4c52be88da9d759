// The standard sections of sawn softwood a rafter leg is cut from: width b
// (the board's thickness) by height h, in whole millimetres, h never below b.
//
//   StandardSections().front() -> {40, 75}
//   StandardSections().back()  -> {250, 250}
//   StandardSections().size()  -> 72
#pragma once

#include <cstdint>
#include <span>

namespace kalvera {

struct TSection {
    std::int32_t B = 0; // width, mm
    std::int32_t H = 0; // height, mm

    // Cross-section area, mm2.
    std::int64_t Area() const { return std::int64_t{B} * H; }

    friend bool operator==(const TSection &, const TSection &) = default;
};

// Every standard combination, by width, then by height, both rising.
std::span<const TSection> StandardSections();

// The narrowest and widest width and the lowest and highest height among
// the standard sections, mm: {40, 250, 75, 275}.
struct TSectionRange {
    std::int32_t MinB, MaxB, MinH, MaxH;
    bool Contains(std::int32_t b, std::int32_t h) const {
        return b >= MinB && b <= MaxB && h >= MinH && h <= MaxH;
    }
};
TSectionRange StandardSectionRange();

} // namespace kalvera
