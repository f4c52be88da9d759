#include "calc/cosine.h"

#include "calc/bit_cast.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kalvera {

// The double-double arithmetic below is exact only if every double operation
// rounds once to double: no wider intermediate format (FLT_EVAL_METHOD 0,
// which x87 code would break) and no contraction of a product and a sum into
// a fused multiply-add, which would change what TwoProduct's error term
// computes (the library is built with -ffp-contract=off).
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated as doubles");

namespace {

// An unevaluated sum hi + lo with |lo| at most half an ulp of hi.
struct TDoubleDouble {
    double hi;
    double lo;
};

TDoubleDouble QuickTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

TDoubleDouble TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// Veltkamp's split: a = high + low with 26-bit halves, so that products of
// halves are exact without a fused multiply-add.
TDoubleDouble Split(double a) {
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const double t = kSplitter * a;
    const double high = t - (t - a);
    return {high, a - high};
}

TDoubleDouble TwoProduct(double a, double b) {
    const double product = a * b;
    const TDoubleDouble x = Split(a);
    const TDoubleDouble y = Split(b);
    const double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {product, error};
}

TDoubleDouble Multiply(TDoubleDouble a, TDoubleDouble b) {
    TDoubleDouble product = TwoProduct(a.hi, b.hi);
    product.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(product.hi, product.lo);
}

TDoubleDouble Add(TDoubleDouble a, TDoubleDouble b) {
    TDoubleDouble sum = TwoSum(a.hi, b.hi);
    const TDoubleDouble low = TwoSum(a.lo, b.lo);
    sum.lo += low.hi;
    sum = QuickTwoSum(sum.hi, sum.lo);
    sum.lo += low.lo;
    return QuickTwoSum(sum.hi, sum.lo);
}

// (-1)^k / (2k)! for k = 0..15: the first nine as double-doubles, the tail,
// whose terms are below 2^-57 of the sum, in plain doubles.
constexpr TDoubleDouble kCosine[] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {-0x1.0000000000000p-1, 0x0.0p+0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
};
constexpr double kCosineTail[] = {
    -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62, -0x1.0ce396db7f853p-70,  0x1.f2cf01972f578p-80,
    -0x1.88e85fc6a4e5ap-89, 0x1.0a18a2635085dp-98, -0x1.3932c5047d60ep-108,
};
// (-1)^k / (2k + 1)! for k = 0..15, split the same way.
constexpr TDoubleDouble kSine[] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
};
constexpr double kSineTail[] = {
    -0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66,  -0x1.761b41316381ap-75,  0x1.3f3ccdd165fa9p-84,
    -0x1.d1ab1c2dccea3p-94, 0x1.259f98b4358adp-103, -0x1.434d2e783f5bcp-113,
};

// The series sum of c_k z^k for |z| <= (pi/4)^2.
template <std::size_t Head, std::size_t Tail>
TDoubleDouble Series(const TDoubleDouble (&head)[Head], const double (&tail)[Tail],
                     TDoubleDouble z) {
    double rest = tail[Tail - 1];
    for (std::size_t k = Tail - 1; k-- > 0;)
        rest = rest * z.hi + tail[k];
    TDoubleDouble sum{rest, 0};
    for (std::size_t k = Head; k-- > 0;)
        sum = Add(Multiply(sum, z), head[k]);
    return sum;
}

constexpr TDoubleDouble kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;

// The first 320 bits of 2/pi after the binary point, most significant first.
constexpr std::uint64_t kTwoOverPi[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041,
    0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
};
constexpr int kTableWords = 5;

// x = k pi/2 + r with |r| <= pi/4; Quadrant is k mod 4.
struct TReduced {
    int Quadrant;
    TDoubleDouble Rest;
};

// x times 2/pi exactly enough: x = m 2^e with a 53-bit m and e in
// [-53, 63], the product m x table has its units bit at 320 - e, and the
// 192 bits below it hold the fraction of a quarter turn to within 2^-191
// (the table's truncation costs below 2^-260). The worst case is the double
// below 2^53 closest to a multiple of pi/2: 0x1.6c6cbc45dc8dep+5, whose
// fraction is 2^-61.1 (found from the continued fraction of 2^(e-52) 2/pi
// in every binade; no double below 2^53 comes closer). Its first 106 bits
// are then still right to 2^-130 relative, far below the series' error.
TReduced Reduce(double x) {
    const auto bits = BitCast<std::uint64_t>(x);
    const int exponent = static_cast<int>(bits >> 52) - 1075;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);

    // product[0] is the least significant word; one spare word reads as zero.
    std::uint64_t product[kTableWords + 2] = {};
    TUInt128 carry = 0;
    for (int i = kTableWords - 1, word = 0; i >= 0; --i, ++word) {
        const TUInt128 partial = TUInt128{m} * kTwoOverPi[i] + carry;
        product[word] = static_cast<std::uint64_t>(partial);
        carry = partial >> 64;
    }
    product[kTableWords] = static_cast<std::uint64_t>(carry);
    const auto wordAt = [&product](int bit) {
        const int index = bit / 64;
        const int shift = bit % 64;
        const std::uint64_t low = product[index] >> shift;
        return shift == 0 ? low : low | (product[index + 1] << (64 - shift));
    };

    const int units = 64 * kTableWords - exponent;
    int quadrant = static_cast<int>(wordAt(units) & 3);
    // The fraction as three words, f[0] the most significant.
    std::uint64_t f[3] = {wordAt(units - 64), wordAt(units - 128), wordAt(units - 192)};
    bool negative = false;
    if ((f[0] >> 63) != 0) {
        // Past the middle of the quadrant: measure back from the next one.
        ++quadrant;
        negative = true;
        f[2] = ~f[2] + 1;
        f[1] = ~f[1] + (f[2] == 0 ? 1 : 0);
        f[0] = ~f[0] + (f[2] == 0 && f[1] == 0 ? 1 : 0);
    }
    int zeros = 0;
    while (f[0] == 0 && zeros < 192) {
        f[0] = f[1];
        f[1] = f[2];
        f[2] = 0;
        zeros += 64;
    }
    if (f[0] == 0)
        return {quadrant & 3, {0, 0}};
    const int shift = std::countl_zero(f[0]);
    if (shift != 0) {
        f[0] = (f[0] << shift) | (f[1] >> (64 - shift));
        f[1] = (f[1] << shift) | (f[2] >> (64 - shift));
    }
    zeros += shift;
    // The fraction's first 106 bits as two doubles, exactly.
    const double high = std::ldexp(static_cast<double>(f[0] >> 11), -53 - zeros);
    const std::uint64_t next = ((f[0] & 0x7FF) << 42) | (f[1] >> 22);
    const double low = std::ldexp(static_cast<double>(next), -106 - zeros);
    TDoubleDouble rest = Multiply(QuickTwoSum(high, low), kHalfPi);
    if (negative)
        rest = {-rest.hi, -rest.lo};
    return {quadrant & 3, rest};
}

} // namespace

// The error: the reduced angle is within about 2^-104 of r relative (the
// 106-bit fraction times the 107-bit pi/2), the series, whose tail beyond
// the last term is below 2^-110, adds a few double-double roundings of
// 2^-104 each, so the value before rounding is within 2^-100 of cos x
// relative. It rounds to the nearest extended number unless cos x lies
// within 2^-100 of a midpoint between two extended numbers, that is unless
// its bits 65 to 100 all agree; for the calculation, which stores the cosine
// as a float, the same holds of the float midpoints, and bench/cosine_check
// compares every float pitch in [0, 90] degrees with the x87 unit's cosl.
Extended Cosine(double radians) {
    const double x = std::fabs(radians);
    // Below 2^-32, 1 - cos x < x^2 / 2 is less than half the extended ulp
    // just below 1, so the cosine rounds to exactly 1.
    constexpr double kRoundsToOne = 0x1p-32;
    if (x < kRoundsToOne)
        return 1;
    TReduced reduced{0, {x, 0}};
    if (x > kQuarterPi)
        reduced = Reduce(x);
    const TDoubleDouble r = reduced.Rest;
    const TDoubleDouble z = Multiply(r, r);
    TDoubleDouble value{};
    if (reduced.Quadrant % 2 == 0)
        value = Series(kCosine, kCosineTail, z);
    else
        value = Multiply(r, Series(kSine, kSineTail, z));
    // cos(x) for k = 0, 1, 2, 3 quarter turns: cos r, -sin r, -cos r, sin r.
    const Extended rounded = Extended(value.hi) + Extended(value.lo);
    return reduced.Quadrant == 1 || reduced.Quadrant == 2 ? -rounded : rounded;
}

} // namespace kalvera
