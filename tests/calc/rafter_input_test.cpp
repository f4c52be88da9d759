#include "calc/failure.h"
#include "calc/rafter_input.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kalvera {
namespace {

using enum TInputField;

TEST(ReadRafterInput, DefaultFormInBothDecimalSymbols) {
    for (const char *symbol : {",", "."}) {
        SCOPED_TRACE(symbol);
        TRafterRequest request = DefaultRequest(symbol);
        TRafterInput input = ReadRafterInput(request);
        EXPECT_FLOAT_BITS(input.A, 3.0f);
        EXPECT_FLOAT_BITS(input.B, 2.0f);
        EXPECT_FLOAT_BITS(input.Ugol, 30.0f);
        EXPECT_FLOAT_BITS(input.StrB, 0.0500000007f);
        EXPECT_FLOAT_BITS(input.StrH, 0.150000006f);
        EXPECT_FLOAT_BITS(input.StrStep, 1.20000005f);
        EXPECT_EQ(test_support::Bits(input.StrStep), 0x3F99999Au);
        EXPECT_FLOAT_BITS(input.ObrB, 0.100000001f);
        EXPECT_FLOAT_BITS(input.ObrH, 0.0320000015f);
        EXPECT_FLOAT_BITS(input.ObrStep, 0.349999994f);
        EXPECT_EQ(test_support::Bits(input.ObrStep), 0x3EB33333u);
        EXPECT_FLOAT_BITS(input.Pokr, 10.0f);
        EXPECT_FLOAT_BITS(input.Snow, 120.0f);
        EXPECT_FLOAT_BITS(input.Yf, 1.60000002f);
        EXPECT_EQ(input.Sort, "2");
        EXPECT_FALSE(input.GivenLoads);

        ReadSectionSizes(request, input);
        EXPECT_EQ(input.StrBmm, 50);
        EXPECT_EQ(input.StrHmm, 150);
    }
}

TEST(ReadRafterInput, GivenLoadsModeReadsOnlyItsFields) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    for (TInputField field : {LEStrStep, LEObrB, LEObrH, LEObrStep, LEPokr, LESnow, LEYf})
        request.Text(field) = "not a number";
    const TRafterInput input = ReadRafterInput(request);
    EXPECT_FLOAT_BITS(input.qnGiven, 130.0f);
    EXPECT_FLOAT_BITS(input.qrGiven, 200.0f);
    EXPECT_TRUE(input.GivenLoads);
}

TEST(ReadRafterInput, AssembledModeIgnoresGivenLoads) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEqr) = "abc";
    request.Text(LEqn) = "";
    EXPECT_NO_THROW(ReadRafterInput(request));
}

TEST(ReadRafterInput, SectionTextsWithBlanksAndFractions) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEStrH) = " 150";
    TRafterInput input = ReadRafterInput(request);
    ReadSectionSizes(request, input);
    EXPECT_FLOAT_BITS(input.StrH, 0.150000006f);
    EXPECT_EQ(input.StrHmm, 150);

    request.Text(LEStrH) = "150 ";
    input = ReadRafterInput(request);
    EXPECT_FLOAT_BITS(input.StrH, 0.150000006f);
    try {
        ReadSectionSizes(request, input);
        FAIL() << "trailing blank accepted";
    } catch (const EConvertError &error) {
        EXPECT_STREQ(error.what(), "'150 ' is not a valid integer value");
    }

    request = DefaultRequest(",");
    request.Text(LEStrB) = "50,5";
    input = ReadRafterInput(request);
    EXPECT_FLOAT_BITS(input.StrB, 0.0505000018f);
    EXPECT_THROW(ReadSectionSizes(request, input), EConvertError);
}

TEST(ReadRafterInput, LoneSeparatorIsZero) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEObrStep) = ",";
    EXPECT_FLOAT_BITS(ReadRafterInput(request).ObrStep, 0.0f);
}

TEST(ReadRafterInput, TinyValuesBecomeSubnormalOrZero) {
    TRafterRequest request = DefaultRequest(".");
    request.Text(LEPokr) = "1e-40";
    request.Text(LESnow) = "1e-50";
    const TRafterInput input = ReadRafterInput(request);
    EXPECT_FLOAT_BITS(input.Pokr, 1e-40f);
    EXPECT_FLOAT_BITS(input.Snow, 0.0f);
}

struct TFailureCase {
    const char *name;
    bool givenLoads;
    std::function<void(TRafterRequest &)> edit;
    TFailureKind kind;
    std::string message;
};

class ReadRafterInputFailure : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(ReadRafterInputFailure, ReportsTheFirstFailureInConversionOrder) {
    const TFailureCase &c = GetParam();
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = c.givenLoads;
    c.edit(request);
    try {
        ReadRafterInput(request);
        FAIL() << "no failure";
    } catch (const ECalcError &error) {
        EXPECT_EQ(error.Kind(), c.kind);
        EXPECT_EQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRafterInputFailure,
    ::testing::Values(
        TFailureCase{"Blanks", false, [](TRafterRequest &r) { r.Text(LEA) = "   "; },
                     TFailureKind::ConvertError, "'   ' is not a valid floating point value"},
        TFailureCase{"PointUnderCommaLocale", false,
                     [](TRafterRequest &r) { r.Text(LEYf) = "1.6"; }, TFailureKind::ConvertError,
                     "'1.6' is not a valid floating point value"},
        TFailureCase{"NormativeLoadConvertedFirst", true,
                     [](TRafterRequest &r) {
                         r.Text(LEqr) = "abc";
                         r.Text(LEqn) = "xyz";
                     },
                     TFailureKind::ConvertError, "'xyz' is not a valid floating point value"},
        TFailureCase{"FirstOfSeveralBadFields", false,
                     [](TRafterRequest &r) {
                         r.Text(LEYf) = "y";
                         r.Text(LEObrB) = "b";
                         r.Text(LEStrStep) = "s";
                     },
                     TFailureKind::ConvertError, "'s' is not a valid floating point value"},
        TFailureCase{"ConversionBeforeLaterOverflow", false,
                     [](TRafterRequest &r) {
                         r.Text(LEB) = "x";
                         r.Text(LEUgol) = "1e39";
                     },
                     TFailureKind::ConvertError, "'x' is not a valid floating point value"},
        TFailureCase{"OverflowBeforeLaterConversion", false,
                     [](TRafterRequest &r) {
                         r.Text(LEUgol) = "1e39";
                         r.Text(LEStrB) = "x";
                     },
                     TFailureKind::Overflow, "Floating point overflow"},
        TFailureCase{"MillimetresScaledBeforeStore", false,
                     [](TRafterRequest &r) { r.Text(LEA) = "4e41"; }, TFailureKind::Overflow,
                     "Floating point overflow"},
        TFailureCase{"TextKeptWhole", false, [](TRafterRequest &r) { r.Text(LESnow) = " 12 0 "; },
                     TFailureKind::ConvertError, "' 12 0 ' is not a valid floating point value"}),
    test_support::RowName());

TEST(ReadRafterInput, MillimetreScalingKeepsValuesThatFitOnlyAfterScaling) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEA) = "3e40"; // beyond float as millimetres, 3e37 m fits
    EXPECT_FLOAT_BITS(ReadRafterInput(request).A, 3e37f);
}

} // namespace
} // namespace kalvera
