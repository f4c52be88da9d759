// Whether a rafter section is deep and narrow: its height more than four
// times its width.
//
// Such a board bent about its strong axis can buckle sideways, its
// compressed edge moving out of plane near the middle support where the
// moment is largest. This program checks bending strength and deflection
// only, not that lateral stability; beyond h/b = 4 the design code's
// stability check usually governs, so a slender section is one a designer
// must check further by hand.
#pragma once

#include "calc/section_catalogue.h"

#include <cstdint>

namespace kalvera {

// The largest height-to-width ratio this program's two checks are trusted for.
inline constexpr std::int64_t kLargestTrustedDepthRatio = 4;

// h > 4 b, in exact integer arithmetic on the millimetres. A section without
// a positive width is not slender: it is no board at all.
//
//   IsSlender({50, 200}) -> false   (h/b = 4 exactly)
//   IsSlender({40, 200}) -> true    (h/b = 5)
constexpr bool IsSlender(const TSection &section) {
    return section.B > 0 &&
           std::int64_t{section.H} > kLargestTrustedDepthRatio * std::int64_t{section.B};
}

} // namespace kalvera
