// Decimal texts exactly halfway between two neighbouring extended numbers,
// and a hair to either side, written out in full: the hardest texts for a
// conversion, since every one of their digits decides the rounding.
//
//   HalfwayTexts(Extended(1)).Exact   (1 + 2^-64, midway from 1 to its successor)
//     -> "10000000000000000000542101086242752217003726400434970855712890625e-64"
#pragma once

#include "calc/big_unsigned.h"
#include "calc/extended_number.h"

#include <cstdio>
#include <string>

namespace kalvera {

// The decimal digits of a non-zero number.
inline std::string DecimalDigits(TBigUnsigned value) {
    std::string reversed;
    while (!value.IsZero()) {
        std::uint32_t group = value.DivideSmall(1'000'000'000);
        for (int i = 0; i < 9; ++i, group /= 10)
            reversed += static_cast<char>('0' + group % 10);
    }
    std::string digits(reversed.rbegin(), reversed.rend());
    return digits.substr(digits.find_first_not_of('0'));
}

struct THalfwayTexts {
    std::string Exact; // the midpoint itself
    std::string Above; // the midpoint and a 1 far beyond its last digit
    std::string Below; // the midpoint less a unit far beyond its last digit
};

// The midpoint between a positive finite `lower` and the next extended
// number up, with `extraDigits` digits past the midpoint's last one in the
// texts above and below.
inline THalfwayTexts HalfwayTexts(Extended lower, int extraDigits = 24) {
    // lower = m x 2^(e - 63); the midpoint is (2m + 1) x 2^(e - 64).
    const int biased = lower.BiasedExponent();
    const int exponent = (biased == 0 ? 1 : biased) - Extended::kBias - 64;
    TBigUnsigned value(lower.Significand());
    value.ShiftLeft(1);
    value.MultiplyAdd(1, 1);
    int scale = 0;
    if (exponent >= 0) {
        value.ShiftLeft(exponent);
    } else {
        // k x 2^-n = k x 5^n x 10^-n.
        value.MultiplyByPowerOfFive(-exponent);
        scale = exponent;
    }
    const std::string digits = DecimalDigits(value);
    const auto withScale = [](const std::string &mantissa, int power) {
        return mantissa + "e" + std::to_string(power);
    };
    THalfwayTexts texts;
    texts.Exact = withScale(digits, scale);
    const auto extra = static_cast<std::size_t>(extraDigits);
    texts.Above = withScale(digits + std::string(extra - 1, '0') + "1", scale - extraDigits);
    // One unit less in the midpoint's last place, borrowing through zeros.
    std::string below = digits;
    std::size_t last = below.size() - 1;
    for (; below[last] == '0'; --last)
        below[last] = '9';
    below[last] = static_cast<char>(below[last] - 1);
    texts.Below = withScale(below + std::string(extra, '9'), scale - extraDigits);
    return texts;
}

} // namespace kalvera
