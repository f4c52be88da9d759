// Four significant digits with either decimal symbol.
#include "report/significant_format.h"
#include "support/extended_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvera {
namespace {

struct TSignificantCase {
    Extended Value;
    const char *Comma; // with ","; the "." spelling differs only in the symbol
};

const TSignificantCase kCases[] = {
    {0.8660254f, "0,8660"},       // trailing zero kept
    {173.205f, "173,2"},          // float value just above 173.205 in binary
    {3.0f, "3,000"},              //
    {9999.5_ext, "10000"},        // carry into a fifth place
    {9.9995_ext, "10,00"},        // carry moves the point
    {12345.0f, "12350"},          // halves away from zero
    {-0.04_ext, "-0,04000"},      //
    {0.0123456_ext, "0,01235"},   //
    {0.001_ext, "0,001000"},      // smallest without an exponent
    {0.00099996_ext, "0,001000"}, // rounds up into the fixed range
    {0.00099994_ext, "9,999E-4"}, //
    {1234567.0_ext, "1235000"},   // largest without an exponent
    {12345678.0_ext, "1,235E7"},  //
    {2.5e9_ext, "2,500E9"},       //
    {0.0_ext, "0"},               //
    {-0.0_ext, "0"},              //
};

TEST(FormatSignificant, FourDigitsWithEitherSymbol) {
    for (const TSignificantCase &c : kCases) {
        SCOPED_TRACE(c.Comma);
        EXPECT_EQ(FormatSignificant(c.Value, ","), c.Comma);
        std::string point = c.Comma;
        for (char &ch : point)
            if (ch == ',')
                ch = '.';
        EXPECT_EQ(FormatSignificant(c.Value, "."), point);
    }
}

TEST(FormatSignificant, NonFiniteValuesAreNamed) {
    constexpr Extended inf = Extended::FromBits(0x7FFF, 0x8000000000000000);
    EXPECT_EQ(FormatSignificant(inf, ","), "INF");
    EXPECT_EQ(FormatSignificant(-inf, ","), "-INF");
    EXPECT_EQ(FormatSignificant(Extended::FromBits(0x7FFF, 0xC000000000000000), ","), "NAN");
}

} // namespace
} // namespace kalvera
