#include "calc/extended_number.h"

#include <utility>

namespace kalvera {

using extended_detail::RoundNormalised;

namespace {

constexpr int kMaxBiased = Extended::kExponentMask; // infinities and NaNs
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr TUInt128 kHalf = TUInt128{1} << 63; // one half of the last place, in the low word

// The x87 unit's answer to an invalid operation (inf - inf, 0 x inf, 0 / 0,
// inf / inf): the negative quiet NaN with the smallest payload.
constexpr Extended kDefaultNaN = Extended::FromBits(0xFFFF, 0xC000000000000000);

std::uint16_t SignField(bool negative) {
    return negative ? Extended::kSignBit : std::uint16_t{0};
}

Extended Infinity(bool negative) {
    return Extended::FromBits(SignField(negative) | Extended::kExponentMask, Extended::kIntegerBit);
}

Extended Zero(bool negative) {
    return Extended::FromBits(SignField(negative), 0);
}

// A finite non-zero number as significand x 2^(exponent - 63) with the
// integer bit set; subnormals are normalised here.
struct TUnpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

TUnpacked Unpack(Extended x) {
    const int biased = x.BiasedExponent();
    std::uint64_t significand = x.Significand();
    int exponent = (biased == 0 ? 1 : biased) - Extended::kBias;
    const int zeros = std::countl_zero(significand);
    significand <<= zeros;
    exponent -= zeros;
    return {x.SignBit(), exponent, significand};
}

// Finite and non-zero, with an integer bit that agrees with its exponent.
// Unnormal encodings (exponent set, integer bit clear) and zeros fail.
bool IsOrdinary(Extended x) {
    const int biased = x.BiasedExponent();
    if (biased == 0)
        return x.Significand() != 0;
    return biased != kMaxBiased && (x.Significand() & Extended::kIntegerBit) != 0;
}

bool IsUnsupported(Extended x) {
    // Unnormals, pseudo-infinities and pseudo-NaNs: the x87 unit rejects them.
    return x.BiasedExponent() != 0 && (x.Significand() & Extended::kIntegerBit) == 0;
}

// A subnormal encoding with the integer bit set is the same number as the
// smallest normal exponent's; arithmetic hands it back in that form.
Extended Canonical(Extended x) {
    if (x.BiasedExponent() == 0 && (x.Significand() & Extended::kIntegerBit) != 0)
        return Extended::FromBits(x.SignExponent() | 1, x.Significand());
    return x;
}

Extended Quiet(Extended x) {
    return Extended::FromBits(x.SignExponent(), x.Significand() | kQuietBit);
}

// The NaN result of an operation with at least one NaN operand: a quiet NaN
// wins over a signalling one, then the larger significand, then the first.
Extended PropagateNaN(Extended a, Extended b) {
    if (!IsNaN(a))
        return Quiet(b);
    if (!IsNaN(b))
        return Quiet(a);
    const bool aQuiet = (a.Significand() & kQuietBit) != 0;
    const bool bQuiet = (b.Significand() & kQuietBit) != 0;
    if (aQuiet != bQuiet)
        return aQuiet ? a : Quiet(b);
    const std::uint64_t aPayload = a.Significand() | kQuietBit;
    const std::uint64_t bPayload = b.Significand() | kQuietBit;
    if (aPayload == bPayload)
        return Quiet(a.SignBit() ? b : a);
    return Quiet(aPayload > bPayload ? a : b);
}

int LeadingZeros(TUInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

Extended AddMagnitudes(Extended a, Extended b, bool subtract) {
    TUnpacked x = Unpack(a);
    TUnpacked y = Unpack(b);
    if (subtract)
        y.negative = !y.negative;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        const TUnpacked larger = y;
        y = x;
        x = larger;
    }
    // Bits 126..63 hold the significands, leaving a carry bit above and 63
    // guard bits below; what falls off the bottom is kept as a sticky bit.
    const TUInt128 high = TUInt128{x.significand} << 63;
    TUInt128 low = TUInt128{y.significand} << 63;
    low = ShiftRightSticky(low, x.exponent - y.exponent);
    const TUInt128 sum = x.negative == y.negative ? high + low : high - low;
    if (sum == 0)
        return Zero(false); // exact cancellation is +0 when rounding to nearest
    const int zeros = LeadingZeros(sum);
    return RoundNormalised(x.negative, sum << zeros, x.exponent + 1 - zeros);
}

// How a narrower IEEE format lays out its numbers.
struct TNarrowFormat {
    int fractionBits;
    int exponentBits;
};
constexpr TNarrowFormat kSingle{23, 8};
constexpr TNarrowFormat kDouble{52, 11};

// x rounded to the narrower format, as the bits of that format.
template <TNarrowFormat format> std::uint64_t Narrow(Extended x) {
    const int exponentAllOnes = (1 << format.exponentBits) - 1;
    const int bias = exponentAllOnes >> 1;
    const std::uint64_t sign = std::uint64_t{x.SignBit()}
                               << (format.fractionBits + format.exponentBits);
    const std::uint64_t infinity = std::uint64_t(exponentAllOnes) << format.fractionBits;
    const std::uint64_t fractionMask = (std::uint64_t{1} << format.fractionBits) - 1;
    if (IsUnsupported(x))
        return Narrow<format>(kDefaultNaN);
    if (IsNaN(x)) {
        const std::uint64_t payload = (x.Significand() | kQuietBit) >> (63 - format.fractionBits);
        return sign | infinity | (payload & fractionMask);
    }
    if (IsInf(x))
        return sign | infinity;
    if (IsZero(x))
        return sign;

    if (IsNormal(x)) [[likely]] {
        // The usual case: a normal number that stays normal or overflows.
        const int normal = x.BiasedExponent() - Extended::kBias + bias;
        if (normal >= exponentAllOnes)
            return sign | infinity;
        if (normal >= 1) {
            constexpr int kShift = 63 - format.fractionBits;
            constexpr std::uint64_t kHalfUlp = std::uint64_t{1} << (kShift - 1);
            const std::uint64_t kept = x.Significand() >> kShift;
            const std::uint64_t rest = x.Significand() & ((kHalfUlp << 1) - 1);
            const bool up = rest > kHalfUlp || (rest == kHalfUlp && (kept & 1) != 0);
            const std::uint64_t bits =
                (std::uint64_t(normal - 1) << format.fractionBits) + kept + (up ? 1 : 0);
            if ((bits >> format.fractionBits) >= std::uint64_t(exponentAllOnes))
                return sign | infinity; // rounded up past the largest finite value
            return sign | bits;
        }
    }
    // Below the target's normal range, always: the block above has returned
    // every normal x whose exponent reaches it (or overflows the target),
    // and an extended subnormal, under 2^-16382, lies far below a float's or
    // a double's smallest subnormal. So the biased exponent here is below 1
    // and the result a subnormal of the target, or zero; no test of the
    // exponent's range is left to make.
    const TUnpacked u = Unpack(x);
    const int biased = u.exponent + bias;
    // Bits of the significand below the target's last place: the fraction's
    // own, and one more for each binade below the smallest normal.
    const int shift = 63 - format.fractionBits + 1 - biased;
    if (shift > 64)
        return sign; // below half the smallest subnormal
    const std::uint64_t kept = shift == 64 ? 0 : u.significand >> shift;
    const std::uint64_t rest =
        shift == 64 ? u.significand : u.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t significand = kept;
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++significand;
    // A subnormal that rounds up to 2^fractionBits is the smallest normal:
    // the carry lands in the exponent field, which is zero before it.
    return sign | significand;
}

} // namespace

Extended RoundToExtended(bool negative, TUInt128 bits, int exponent, bool sticky) {
    if (bits == 0)
        return Zero(negative);
    const int zeros = LeadingZeros(bits);
    bits <<= zeros;
    if (sticky)
        bits |= 1;
    // bits x 2^exponent is now (bits << zeros) x 2^(exponent - zeros).
    return RoundNormalised(negative, bits, exponent - zeros + 127);
}

Extended extended_detail::RoundAnyRange(bool negative, TUInt128 bits, int exponent) {
    int biased = exponent + Extended::kBias;
    if (biased < 1) {
        // Below the normal range: the last place stays at the smallest
        // normal's, so the significand moves right and loses bits to sticky.
        bits = ShiftRightSticky(bits, 1 - biased);
        biased = 0;
    }
    auto significand = static_cast<std::uint64_t>(bits >> 64);
    const auto rest = static_cast<std::uint64_t>(bits);
    if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = Extended::kIntegerBit;
            ++biased;
        }
    }
    // A subnormal that rounded up to the integer bit is the smallest normal.
    if (biased == 0 && (significand & Extended::kIntegerBit) != 0)
        biased = 1;
    if (biased >= kMaxBiased)
        return Infinity(negative);
    return Extended::FromBits(SignField(negative) | static_cast<std::uint16_t>(biased),
                              significand);
}

Extended extended_detail::Add(Extended a, Extended b, bool subtract) {
    if (IsUnsupported(a) || IsUnsupported(b))
        return kDefaultNaN;
    if (IsNaN(a) || IsNaN(b))
        return PropagateNaN(a, b);
    const bool bNegative = b.SignBit() != subtract;
    if (IsInf(a)) {
        if (IsInf(b) && a.SignBit() != bNegative)
            return kDefaultNaN;
        return a;
    }
    if (IsInf(b))
        return Infinity(bNegative);
    if (IsZero(b)) {
        if (IsZero(a))
            return Zero(a.SignBit() && bNegative);
        return Canonical(a);
    }
    if (IsZero(a))
        return Canonical(subtract ? -b : b);
    return AddMagnitudes(a, b, subtract);
}

Extended extended_detail::Multiply(Extended a, Extended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (!IsOrdinary(a) || !IsOrdinary(b)) {
        if (IsUnsupported(a) || IsUnsupported(b))
            return kDefaultNaN;
        if (IsNaN(a) || IsNaN(b))
            return PropagateNaN(a, b);
        if (IsInf(a) || IsInf(b))
            return IsZero(a) || IsZero(b) ? kDefaultNaN : Infinity(negative);
        return Zero(negative);
    }
    // Ordinary operands, one of them subnormal at least.
    const TUnpacked x = Unpack(a);
    const TUnpacked y = Unpack(b);
    TUInt128 product = MultiplyWide(x.significand, y.significand);
    int exponent = x.exponent + y.exponent + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return RoundNormalised(negative, product, exponent);
}

Extended extended_detail::Divide(Extended a, Extended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (!IsOrdinary(a) || !IsOrdinary(b)) {
        if (IsUnsupported(a) || IsUnsupported(b))
            return kDefaultNaN;
        if (IsNaN(a) || IsNaN(b))
            return PropagateNaN(a, b);
        if (IsInf(a))
            return IsInf(b) ? kDefaultNaN : Infinity(negative);
        if (IsInf(b))
            return Zero(negative);
        if (IsZero(b))
            return IsZero(a) ? kDefaultNaN : Infinity(negative);
        return Zero(negative);
    }
    const TUnpacked x =
        IsNormal(a) ? TUnpacked{a.SignBit(), a.BiasedExponent() - Extended::kBias, a.Significand()}
                    : Unpack(a);
    const TUnpacked y =
        IsNormal(b) ? TUnpacked{b.SignBit(), b.BiasedExponent() - Extended::kBias, b.Significand()}
                    : Unpack(b);
    return DivideSignificands(negative, x.significand, y.significand, x.exponent - y.exponent);
}

bool operator==(Extended a, Extended b) {
    return (a <=> b) == 0;
}

std::partial_ordering extended_detail::Compare(Extended a, Extended b) {
    if (IsNaN(a) || IsNaN(b) || IsUnsupported(a) || IsUnsupported(b))
        return std::partial_ordering::unordered;
    if (IsZero(a) && IsZero(b))
        return std::partial_ordering::equivalent;
    // Exponent field above significand orders the magnitudes; a subnormal
    // encoding with the integer bit set has the smallest normal exponent.
    const auto magnitude = [](Extended x) {
        const int biased = x.BiasedExponent();
        const std::uint64_t significand = x.Significand();
        const auto exponent = biased == 0 ? significand >> 63 : static_cast<std::uint64_t>(biased);
        return (TUInt128{exponent} << 64) | significand;
    };
    if (a.SignBit() != b.SignBit())
        return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const TUInt128 ma = magnitude(a);
    const TUInt128 mb = magnitude(b);
    if (ma == mb)
        return std::partial_ordering::equivalent;
    return (ma < mb) != a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
}

float extended_detail::ToFloat(Extended x) {
    return BitCast<float>(static_cast<std::uint32_t>(Narrow<kSingle>(x)));
}

double ToDouble(Extended x) {
    return BitCast<double>(Narrow<kDouble>(x));
}

} // namespace kalvera
