/*
 * Runs the rafter calculation from a filled-in request to its finished result and pins what comes
 * out, down to the last bit where the arithmetic must be reproducible. Requests start from the
 * default form and a test edits only the fields it cares about. The usual path reads the input,
 * assembles the loads and analyses the beam and its section, while the modulus test calls the
 * later stages one by one to keep a partly filled result. Failures are checked as closely as
 * values: when several inputs are bad, the kind and message reveal which step ran first, so the
 * order of calculation is part of what is tested.
 */
#include "calc/analysis.h"
#include "calc/failure.h"
#include "support/extended_testing.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace kalvera {
namespace {

using enum TInputField;

// The request goes in twice because the analysis reads the section texts from it again as
// integers, after the moments are formed.
TRafterResult Analyse(const TRafterRequest &request) {
    TRafterInput input = ReadRafterInput(request);
    const TRafterLoads loads = AssembleLoads(input);
    return AnalyseRafter(request, input, loads);
}

// Replaces both assembled loads with typed ones, so the results no longer depend on how loads are
// put together. Spans, section and grade keep their defaults.
TRafterRequest Given(const char *design, const char *normative) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    request.Text(LEqr) = design;
    request.Text(LEqn) = normative;
    return request;
}

TEST(AnalyseRafter, DefaultFormBitForBit) {
    const TRafterResult r = Analyse(DefaultRequest(","));
    EXPECT_FLOAT_BITS(r.LA, 3.46410155f);
    EXPECT_FLOAT_BITS(r.LB, 2.30940104f);
    EXPECT_FLOAT_BITS(r.qnPerp, 135.704651f);
    EXPECT_FLOAT_BITS(r.qrPerp, 207.132263f);
    EXPECT_FLOAT_BITS(r.Mmax, 241.654297f);
    EXPECT_FLOAT_BITS(r.Rsort, 13.0f);
    EXPECT_FLOAT_BITS(r.W, 187.5f);
    EXPECT_FLOAT_BITS(r.Sigma, 12.8882294f);
    EXPECT_FLOAT_BITS(r.fmd, 10.3999996f);
    EXPECT_FLOAT_BITS(r.Ratio, 1.23925292f);
    // A reserve of -1 stands for a failed strength check. The plain formula fmd / Sigma - 1 would
    // give about -0.19 here.
    EXPECT_FLOAT_BITS(r.Reserve, -1.0f);
    EXPECT_FLOAT_BITS(r.I, 1406.25f);
    EXPECT_FLOAT_BITS(r.Lmax, 346.410156f);
    EXPECT_FLOAT_BITS(r.Fmax, 2.26174402f);
    // The two extended values are Lmax / 200 and fmd * W / 10, never rounded to float.
    EXPECT_PRED2(SameBits, r.Flim, Extended::FromBits(0x3FFF, 0xDDB3D70A3D70A3D7));
    EXPECT_PRED2(SameBits, r.Capacity, Extended::FromBits(0x4006, 0xC2FFFF8800000000));
    EXPECT_EQ(r.Flim, 0.005_ext * Extended(346.410156f));
    // The factor is the stored float 10.3999996, not 10.4, which is why the capacity comes to
    // 194.999993 and not 195. The product is also formed from left to right, since each step
    // rounds.
    EXPECT_EQ(r.Capacity, Extended(10.3999996f) * 187.5 * 0.1_ext);
    EXPECT_NEAR(ToDouble(r.Flim), 1.73205078, 5e-9);
    EXPECT_NEAR(ToDouble(r.Capacity), 194.999993, 5e-7);
    EXPECT_FALSE(r.StrengthOk);
    EXPECT_FALSE(r.DeflectionOk);
}

// Values known to four significant digits.
void ExpectFourDigits(double actual, double expected) {
    // Half a unit in the fourth digit is at most 5e-4 of the value. The tiny constant keeps the
    // tolerance above zero when the expected value is zero.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-4 + 1e-12);
}

// Expected bits from an exact rational model of the same steps: each
// extended operation rounded to a 64-bit significand, each stored value to
// float, both ties to even.
TEST(AnalyseRafter, GivenLoads200And130BitForBit) {
    // The chain by hand: 200 * cos^2(30) = 150, and the support moment 150 * (LA^3 + LB^3) / (8 *
    // (LA + LB)) = 175. Then Sigma = 175 * 10 / 187.5 = 9.333, Ratio = 9.333 / 10.4 = 0.897 and
    // Reserve = 10.4 / 9.333 - 1 = 0.114. Deflection passes because 1.625 stays under 346.41 / 200
    // = 1.732.
    const TRafterResult r = Analyse(Given("200", "130"));
    EXPECT_FLOAT_BITS(r.LA, 3.46410155f);
    EXPECT_FLOAT_BITS(r.LB, 2.30940104f);
    EXPECT_FLOAT_BITS(r.qnPerp, 97.5000076f); // 0x42C30001
    EXPECT_FLOAT_BITS(r.qrPerp, 150.000015f); // 0x43160001
    EXPECT_FLOAT_BITS(r.Mmax, 175.000015f);   // 0x432F0001
    EXPECT_FLOAT_BITS(r.Rsort, 13.0f);
    EXPECT_FLOAT_BITS(r.W, 187.5f);
    EXPECT_FLOAT_BITS(r.Sigma, 9.33333397f);    // 0x41155556
    EXPECT_FLOAT_BITS(r.fmd, 10.3999996f);      // 0x41266666
    EXPECT_FLOAT_BITS(r.Ratio, 0.897435963f);   // 0x3F65BE5D
    EXPECT_FLOAT_BITS(r.Reserve, 0.114285596f); // 0x3DEA0E91
    EXPECT_FLOAT_BITS(r.I, 1406.25f);
    EXPECT_FLOAT_BITS(r.Lmax, 346.410156f);
    EXPECT_FLOAT_BITS(r.Fmax, 1.625f);
    EXPECT_PRED2(SameBits, r.Flim, Extended::FromBits(0x3FFF, 0xDDB3D70A3D70A3D7));
    EXPECT_PRED2(SameBits, r.Capacity, Extended::FromBits(0x4006, 0xC2FFFF8800000000));
    EXPECT_EQ(r.Flim, 0.005_ext * Extended(346.410156f));
    EXPECT_EQ(r.Capacity, Extended(10.3999996f) * 187.5 * 0.1_ext);
    EXPECT_TRUE(r.StrengthOk);
    EXPECT_TRUE(r.DeflectionOk);
}

// The default spans are 3000 and 2000. The support moment is symmetric in them, and the deflection
// uses the longer one wherever it stands, so even the last bits must survive the swap.
TEST(AnalyseRafter, SwappingTheSpansSwapsOnlyTheirLengths) {
    const TRafterResult ab = Analyse(DefaultRequest(","));
    TRafterRequest swapped = DefaultRequest(",");
    swapped.Text(LEA) = "2000";
    swapped.Text(LEB) = "3000";
    const TRafterResult ba = Analyse(swapped);
    EXPECT_FLOAT_BITS(ba.LA, ab.LB);
    EXPECT_FLOAT_BITS(ba.LB, ab.LA);
    EXPECT_FLOAT_BITS(ba.Mmax, ab.Mmax);
    EXPECT_FLOAT_BITS(ba.Lmax, ab.Lmax);
    EXPECT_FLOAT_BITS(ba.Fmax, ab.Fmax);
    EXPECT_EQ(ba.Flim, ab.Flim);
}

TEST(AnalyseRafter, SpanSpecialCases) {
    TRafterRequest equal = DefaultRequest(",");
    equal.Text(LEB) = "3000";
    TRafterResult r = Analyse(equal);
    // Lmax is the longer span in centimetres, taken from the already rounded LA. With equal spans
    // either choice gives the same value.
    EXPECT_FLOAT_BITS(r.Lmax, ToFloat(Extended(r.LA) * 100));

    TRafterRequest single = DefaultRequest(",");
    // A zero span is valid as long as the other is not: LB^3 / (8 * LB) reduces to LB^2 / 8. Two
    // zero spans fail instead, as the fault table shows.
    single.Text(LEA) = "0";
    r = Analyse(single);
    EXPECT_FLOAT_BITS(r.LA, 0.0f);
    EXPECT_FLOAT_BITS(r.Lmax, ToFloat(Extended(r.LB) * 100));
    // One span alone: the simple-beam moment q L^2 / 8.
    const Extended lb = r.LB;
    EXPECT_NEAR(static_cast<double>(r.Mmax), ToDouble(lb * lb * r.qrPerp / 8), 1e-4);
}

struct TSectionCase {
    const char *name;
    std::int32_t b, h;
    float rsort; // grade "2"
};

class SizeClasses : public ::testing::TestWithParam<TSectionCase> {};

// The height limits matter as much as the width. A section 131 wide needs a height from 130 to 500
// for the large class; at 129 it drops straight to small, not to medium, although it exceeds both
// medium minimums.
TEST_P(SizeClasses, GradeTwoResistanceAtTheBounds) {
    const TSectionCase &c = GetParam();
    EXPECT_EQ(GradeResistance(c.b, c.h, "2"), c.rsort);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SizeClasses,
                         ::testing::Values(TSectionCase{"Square130IsMedium", 130, 130, 14},
                                           TSectionCase{"Wider131IsLarge", 131, 130, 15},
                                           TSectionCase{"Lower129IsSmall", 131, 129, 13},
                                           TSectionCase{"WideButLow", 200, 120, 13},
                                           TSectionCase{"Square110IsMedium", 110, 110, 14},
                                           TSectionCase{"Narrow109IsSmall", 109, 200, 13},
                                           TSectionCase{"LargeUpTo500", 131, 500, 15},
                                           TSectionCase{"LargeAbove500IsSmall", 131, 501, 13},
                                           TSectionCase{"MediumUpTo500", 110, 500, 14},
                                           TSectionCase{"NegativeIsSmall", -200, -200, 13}),
                         test_support::RowName());

TEST(GradeResistance, GradesAndClasses) {
    EXPECT_EQ(GradeResistance(150, 200, "1"), 16.0f);
    EXPECT_EQ(GradeResistance(150, 200, "3"), 11.0f);
    EXPECT_EQ(GradeResistance(120, 200, "1"), 15.0f);
    EXPECT_EQ(GradeResistance(120, 200, "3"), 10.0f);
    EXPECT_EQ(GradeResistance(50, 150, "1"), 14.0f);
    EXPECT_EQ(GradeResistance(50, 150, "3"), 8.5f);
    // The grade must match exactly, with no trimming and no numeric reading, so "02" is not "2".
    // An unknown grade yields zero resistance and no error here; the failure comes later, when the
    // stress is divided by it.
    for (const char *grade : {"", " 2", "2 ", "02", "4", "II"})
        EXPECT_EQ(GradeResistance(150, 200, grade), 0.0f) << '"' << grade << '"';
}

TEST(AnalyseRafter, SectionProperties) {
    TRafterRequest large = DefaultRequest(",");
    large.Text(LEStrB) = "150";
    large.Text(LEStrH) = "200";
    large.Sort = "1";
    TRafterResult r = Analyse(large);
    EXPECT_FLOAT_BITS(r.Rsort, 16.0f);
    ExpectFourDigits(r.fmd, 12.80);
    EXPECT_FLOAT_BITS(r.W, 1000.0f);
    EXPECT_FLOAT_BITS(r.I, 10000.0f);
    // More than the default moment over the new modulus, which would be 241.65 * 10 / 1000 =
    // 2.417. The assembled loads also change with these fields, so the moment is about 256.7.
    ExpectFourDigits(r.Sigma, 2.567);
    ExpectFourDigits(r.Reserve, 3.987);
    ExpectFourDigits(r.Fmax, 0.3455);

    TRafterRequest medium = DefaultRequest(",");
    medium.Text(LEStrB) = "120";
    medium.Text(LEStrH) = "200";
    medium.Sort = "3";
    r = Analyse(medium);
    EXPECT_FLOAT_BITS(r.Rsort, 10.0f);
    ExpectFourDigits(r.fmd, 8.000);
    EXPECT_FLOAT_BITS(r.W, 800.0f);
    EXPECT_FLOAT_BITS(r.I, 8000.0f);

    // 50 * 151 * 151 / 6 = 190008.33 mm3: the fraction is dropped before scaling.
    TRafterRequest odd = DefaultRequest(",");
    odd.Text(LEStrH) = "151";
    r = Analyse(odd);
    EXPECT_FLOAT_BITS(r.W, ToFloat(Extended(190008) * 0.001_ext));
    ExpectFourDigits(r.I, 1434.56);

    // b h h beyond 32 bits keeps its true value: 1000 * 1500^2 / 6 mm3.
    TRafterRequest huge = DefaultRequest(",");
    huge.Text(LEStrB) = "1000";
    huge.Text(LEStrH) = "1500";
    r = Analyse(huge);
    EXPECT_FLOAT_BITS(r.W, 375000.0f);
}

// A 128-bit integer is a compiler extension, and the keyword keeps pedantic builds from warning
// about it. The largest product below, near 2^93, needs that width.
__extension__ using Int128 = __int128;

// An integer rounded once to the nearest float, ties to even, by hand.
float FloatOfCount(Int128 count) {
    const bool negative = count < 0;
    auto magnitude = static_cast<TUInt128>(negative ? -count : count);
    int exponent = 0;
    bool sticky = false;
    // Down to 25 bits: the float's 24 and the rounding bit; the rest is sticky.
    while (magnitude >= (TUInt128{1} << 25)) {
        // Remembers whether any dropped bit was set. Without it, a value just above a halfway
        // point would look like an exact tie and could round down.
        sticky = sticky || (magnitude & 1) != 0;
        magnitude >>= 1;
        ++exponent;
    }
    if (magnitude >= (TUInt128{1} << 24)) {
        const bool half = (magnitude & 1) != 0;
        magnitude >>= 1;
        ++exponent;
        // Rounds up when past halfway, or on an exact tie when the kept part is odd. 16777217
        // leaves 8388608, even, and stays at 16777216; 16777219 leaves 8388609, odd, and becomes
        // 16777220. A carry up to 2^24 needs no further shift, as the double below holds it
        // exactly.
        if (half && (sticky || (magnitude & 1) != 0))
            ++magnitude;
    }
    const double value = std::ldexp(static_cast<double>(magnitude), exponent); // exact
    return static_cast<float>(negative ? -value : value);
}

// Sections on both sides of 2^21 mm, where b h h leaves 64 bits, and
// negative ones: the modulus is the exact integer count b h h / 6 (the
// fraction dropped toward zero) stored as a float, then scaled.
TEST(AnalyseRafter, SectionModulusOfLargeAndNegativeSections) {
    struct TCase {
        std::int32_t b, h;
        Int128 count;
    };
    const Int128 two21 = 2097152;
    // 2097151 cubed is just below 2^63 and 2097152 cubed is exactly 2^63, one more than a signed
    // 64-bit integer can hold.
    const TCase cases[] = {
        {2097151, 2097151, Int128{2097151} * 2097151 * 2097151 / 6},
        {2097152, 2097152, two21 * two21 * two21 / 6},
        {2097152, 1, two21 / 6},
        {1, 2097152, two21 * two21 / 6},
        {-2097151, 2097151, -(Int128{2097151} * 2097151 * 2097151 / 6)},
        {-2097152, 2097152, -(two21 * two21 * two21 / 6)},
        {-7, 5, -29}, // -175 / 6 = -29.17, toward zero
        {2147483647, 2147483647, Int128{2147483647} * 2147483647 * 2147483647 / 6},
    };
    for (const TCase &c : cases) {
        // Typed loads keep these extreme sizes out of the load assembly, so the beam stage
        // succeeds and only the section stage is under strain.
        TRafterRequest request = Given("200", "100");
        request.Text(LEStrB) = std::to_string(c.b);
        request.Text(LEStrH) = std::to_string(c.h);
        TRafterInput input = ReadRafterInput(request);
        TRafterResult r = AnalyseBeam(input, AssembleLoads(input));
        // Must come after the beam stage and before the section check, which takes its integer
        // width and height from the input filled here.
        ReadSectionSizes(request, input);
        try {
            // Writes into r as it goes, so W can still be read after an exception. A function
            // returning the whole result would lose it.
            CheckSection(input, r);
        } catch (const ECalcError &) {
            // A later step may fault for such sizes; W is formed before any.
        }
        // Two roundings, in this order: the count to a float, then the scaled product to a float.
        // Scaling the exact count first could differ in the last bit.
        EXPECT_FLOAT_BITS(r.W, ToFloat(Extended{FloatOfCount(c.count)} * 0.001_ext))
            << c.b << " x " << c.h;
    }
}

// The design load stays at 200 because a zero there would make the stress zero and the reserve
// division fail before this result could be seen.
TEST(AnalyseRafter, GivenNormativeLoadZeroHasNoDeflection) {
    const TRafterResult r = Analyse(Given("200", "0"));
    EXPECT_FLOAT_BITS(r.Fmax, 0.0f);
    EXPECT_TRUE(r.DeflectionOk);
}

struct TFaultCase {
    const char *name;
    // A function and not a finished request, so that it is built inside the test's try block when
    // the row runs.
    std::function<TRafterRequest()> request;
    TFailureKind kind;
    std::string message;
};

class AnalyseFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(AnalyseFaults, EndsWithTheStatedFailure) {
    const TFaultCase &c = GetParam();
    try {
        // The result is dropped because only the exception counts. Reaching the next line means
        // that no step failed.
        Analyse(c.request());
        FAIL() << "no failure";
    } catch (const ECalcError &error) {
        EXPECT_EQ(error.Kind(), c.kind);
        EXPECT_EQ(error.what(), c.message);
    }
}

TRafterRequest Edited(std::function<void(TRafterRequest &)> edit) {
    TRafterRequest request = DefaultRequest(",");
    edit(request);
    return request;
}

// Zero divided by zero reports the invalid operation, while a nonzero value divided by zero
// reports the division. The rows below rely on this to tell which operand vanished.
const std::string kZeroDivide = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";
const std::string kOverflow = "Floating point overflow";

INSTANTIATE_TEST_SUITE_P(
    Steps, AnalyseFaults,
    ::testing::Values(
        TFaultCase{"BothSpansZero",
                   [] { return Edited([](auto &r) { r.Text(LEA) = r.Text(LEB) = "0"; }); },
                   TFailureKind::InvalidOp, kInvalid},
        TFaultCase{"ArithmeticBeforeIntegerText",
                   [] {
                       // Two faults at once: the zero spans give 0 / 0 in the moment, and the
                       // width is no integer. The arithmetic failure must win, because the integer
                       // texts are read only after the moment.
                       return Edited([](auto &r) {
                           r.Text(LEA) = r.Text(LEB) = "0";
                           r.Text(LEStrB) = "50,5";
                       });
                   },
                   TFailureKind::InvalidOp, kInvalid},
        TFaultCase{"FractionalWidth",
                   [] { return Edited([](auto &r) { r.Text(LEStrB) = "50,5"; }); },
                   TFailureKind::ConvertError, "'50,5' is not a valid integer value"},
        TFaultCase{"WidthBeforeHeight",
                   [] {
                       // Both texts are bad, and the message must name the width, which is read
                       // first. An exponent is refused even though 50e0 is a whole number.
                       return Edited([](auto &r) {
                           r.Text(LEStrB) = "50e0";
                           r.Text(LEStrH) = "150,0";
                       });
                   },
                   TFailureKind::ConvertError, "'50e0' is not a valid integer value"},
        TFaultCase{"ZeroWidth", [] { return Edited([](auto &r) { r.Text(LEStrB) = "0"; }); },
                   TFailureKind::ZeroDivide, kZeroDivide},
        TFaultCase{"TinySection",
                   [] {
                       // 1 * 2 * 2 / 6 is below one and truncates to zero, so a section with real
                       // dimensions still has a zero modulus to divide by.
                       return Edited([](auto &r) {
                           r.Text(LEStrB) = "1";
                           r.Text(LEStrH) = "2";
                       });
                   },
                   TFailureKind::ZeroDivide, kZeroDivide},
        TFaultCase{"ZeroSectionAndZeroMoment",
                   [] {
                       // Zero design load gives zero moment, so the stress becomes 0 / 0 and the
                       // kind changes from that of the ZeroWidth row.
                       TRafterRequest r = Given("0", "130");
                       r.Text(LEStrH) = "0";
                       return r;
                   },
                   TFailureKind::InvalidOp, kInvalid},
        TFaultCase{"NoGrade", [] { return Edited([](auto &r) { r.Sort = ""; }); },
                   TFailureKind::ZeroDivide, kZeroDivide},
        TFaultCase{"NoGradeAndZeroStress",
                   [] {
                       // The stress is a valid zero here, but the unknown grade makes the
                       // resistance zero too, so the ratio is 0 / 0.
                       TRafterRequest r = Given("0", "130");
                       r.Sort = "4";
                       return r;
                   },
                   TFailureKind::InvalidOp, kInvalid},
        TFaultCase{"ZeroDesignLoad", [] { return Given("0", "130"); }, TFailureKind::ZeroDivide,
                   kZeroDivide},
        TFaultCase{"AbsurdSpansOverflow",
                   [] { return Edited([](auto &r) { r.Text(LEA) = "1e33"; }); },
                   TFailureKind::Overflow, kOverflow}),
    test_support::RowName());

TEST(AnalyseRafter, NaNLoadsFaultOnlyAtTheRatioTest) {
    TRafterRequest request = DefaultRequest(",");
    TRafterInput input = ReadRafterInput(request);
    TRafterLoads loads = AssembleLoads(input);
    // A quiet NaN passes through arithmetic without a fault and is caught only when an ordered
    // comparison meets it. It is planted in the loads because the form's texts are read before
    // this point.
    loads.CosA = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(AnalyseRafter(request, input, loads), EInvalidOp);

    // Had the NaN faulted before the support moment, the bad width would not be read.
    request.Text(LEStrB) = "x";
    // The input was read before the width was spoiled, so this error can come only from the
    // analysis reading the request's text itself.
    EXPECT_THROW(AnalyseRafter(request, input, loads), EConvertError);
}

} // namespace
} // namespace kalvera
