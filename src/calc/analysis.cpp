#include "calc/analysis.h"

#include "calc/design_constants.h"
#include "calc/extended.h"
#include "calc/unit_factors.h"

#include <bit>
#include <cstdint>

namespace kalvera {

namespace {

constexpr float kOne = 1;

enum class TSizeClass { Large, Medium, Small };

TSizeClass SizeClassOf(std::int32_t b, std::int32_t h) {
    if (b > 130 && h >= 130 && h <= 500)
        return TSizeClass::Large;
    if (b >= 110 && b <= 130 && h >= 110 && h <= 500)
        return TSizeClass::Medium;
    return TSizeClass::Small;
}

// W in cm3 from the whole-millimetre section. The product b h h is formed
// exactly in 128 bits, so even absurd sections give their true modulus, and
// the fraction of a cubic millimetre is dropped before scaling.
float SectionModulus(std::int32_t b, std::int32_t h) {
    // Any section under 2^21 mm (some two kilometres) a side: the product
    // fits 64 bits and converts to extended exactly, as the general path
    // below would give it, with no rounding to do.
    constexpr std::int64_t kWithin64Bits = std::int64_t{1} << 21; // (2^21)^3 = 2^63
    if (b > -kWithin64Bits && b < kWithin64Bits && h > -kWithin64Bits && h < kWithin64Bits) {
        const std::int64_t cubicMillimetres = std::int64_t{b} * h * h / kSectionModulusDivisor;
        return Store(Extended{Store(Extended{cubicMillimetres})} *
                     kCubicCentimetresPerCubicMillimetre);
    }
    __extension__ using Int128 = __int128;
    const Int128 cubicMillimetres = Int128{b} * h * h / kSectionModulusDivisor;
    const bool negative = cubicMillimetres < 0;
    const auto magnitude = static_cast<TUInt128>(negative ? -cubicMillimetres : cubicMillimetres);
    // The count is stored as a float rounded once, to nearest with ties to
    // even. Within 64 bits the extended number holds it exactly; beyond, its
    // top 64 bits hold it with every lower bit folded into a sticky bit,
    // which lies far below the float's last place and so changes no
    // rounding to float, however the lost bits fall.
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    const int excess = high == 0 ? 0 : 64 - std::countl_zero(high);
    const Extended count = RoundToExtended(negative, ShiftRightSticky(magnitude, excess), excess);
    return Store(Extended{Store(count)} * kCubicCentimetresPerCubicMillimetre);
}

} // namespace

float ClassResistance(int sizeClass, std::string_view grade) {
    // MPa by size class (rows) and grade "1", "2", "3" (columns).
    static constexpr float kResistance[3][3] = {
        {16, 15, 11},
        {15, 14, 10},
        {14, 13, 8.5f},
    };
    const auto &row = kResistance[sizeClass - 1];
    if (grade == "1")
        return row[0];
    if (grade == "2")
        return row[1];
    if (grade == "3")
        return row[2];
    return 0;
}

float GradeResistance(std::int32_t b, std::int32_t h, std::string_view grade) {
    return ClassResistance(SectionSizeClass(b, h), grade);
}

float DesignResistance(float rsort) {
    return Store(Extended{rsort} * Extended(kModificationFactor));
}

int SectionSizeClass(std::int32_t b, std::int32_t h) {
    return static_cast<int>(SizeClassOf(b, h)) + 1;
}

TBeamGeometry BeamGeometry(const TRafterInput &input, float cosA) {
    TBeamGeometry geometry;
    geometry.LA = Store(Divide(input.A, cosA));
    geometry.LB = Store(Divide(input.B, cosA));
    const Extended la = geometry.LA;
    const Extended lb = geometry.LB;
    geometry.CubeSum = (la * la) * la + (lb * lb) * lb;
    geometry.MomentDivisor = (la + lb) * kTwoSpanMomentDivisor;
    return geometry;
}

TRafterResult AnalyseBeam(const TRafterInput &input, const TRafterLoads &loads) {
    return AnalyseBeam(loads, BeamGeometry(input, loads.CosA));
}

TRafterResult AnalyseBeam(const TRafterLoads &loads, const TBeamGeometry &geometry) {
    TRafterResult r;
    const Extended cosA = loads.CosA;

    r.LA = geometry.LA;
    r.LB = geometry.LB;
    r.qnPerp = Store((Extended{loads.qn} * cosA) * cosA);
    r.qrPerp = Store((Extended{loads.qr} * cosA) * cosA);

    r.Mmax = Store(Divide(geometry.CubeSum * r.qrPerp, geometry.MomentDivisor));
    return r;
}

TSpanTerms SpanTerms(float la, float lb) {
    TSpanTerms terms;
    const Extended a = la;
    const Extended b = lb;
    terms.Lmax =
        Store(GreaterEqual(a - b, 0.0f) ? a * kCentimetresPerMetre : b * kCentimetresPerMetre);
    // The fourth power squares twice in extended precision and stays unrounded.
    const Extended lmaxSquared = Extended{terms.Lmax} * terms.Lmax;
    terms.LmaxFourth = lmaxSquared * lmaxSquared;
    terms.Flim = kAllowedDeflectionPerSpan * terms.Lmax;
    return terms;
}

void CheckSection(const TRafterInput &input, TRafterResult &result) {
    TFormedOnce<TSpanTerms> spanTerms;
    CheckSection(input, result, spanTerms);
}

void CheckSection(const TRafterInput &input, TRafterResult &r, TFormedOnce<TSpanTerms> &spanTerms) {
    const std::int32_t b = input.StrBmm;
    const std::int32_t h = input.StrHmm;

    r.Rsort = GradeResistance(b, h, input.Sort);
    r.W = SectionModulus(b, h);
    r.Sigma = Store(Divide(Extended{r.Mmax} * kStressFactor, r.W));
    r.fmd = DesignResistance(r.Rsort);
    r.Ratio = Store(Divide(r.Sigma, r.fmd));
    r.Reserve = Greater(r.Ratio, kOne) ? -1.0f : Store(Divide(Extended{r.fmd} - r.Sigma, r.Sigma));
    r.I = Store(
        (((static_cast<Extended>(b) * Extended(kQuarticCentimetresPerQuarticMillimetre)) * h) * h) *
        h * kOneTwelfth);
    // Here, after the section's own steps, so that a fault in the lengths
    // comes after any of theirs.
    const TSpanTerms &span = spanTerms.Get([&] { return SpanTerms(r.LA, r.LB); });
    r.Lmax = span.Lmax;
    r.Fmax = Store(Divide(span.LmaxFourth * ((kDeflectionFactor * Extended{r.qnPerp}) *
                                             Extended(kKilogramsPerCentimetre)),
                          (kDeflectionDivisor * Extended{r.I}) * Extended(kModificationFactor)));
    r.Flim = span.Flim;
    r.Capacity = (Extended{r.fmd} * r.W) * kKilogramMetresPerMegapascalCubicCentimetre;
    r.StrengthOk = Less(r.Sigma, r.fmd);
    r.DeflectionOk = Greater(r.Flim, r.Fmax);
}

TRafterResult AnalyseRafter(const TRafterRequest &request, TRafterInput &input,
                            const TRafterLoads &loads) {
    TRafterResult result = AnalyseBeam(input, loads);
    ReadSectionSizes(request, input);
    CheckSection(input, result);
    return result;
}

} // namespace kalvera
