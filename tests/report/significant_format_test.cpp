// Four significant digits with either decimal symbol.
#include "report/significant_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvera {
namespace {

struct TSignificantCase {
    long double Value;
    const char *Comma; // with ","; the "." spelling differs only in the symbol
};

const TSignificantCase kCases[] = {
    {0.8660254f, "0,8660"},    // trailing zero kept
    {173.205f, "173,2"},       // float value just above 173.205 in binary
    {3.0f, "3,000"},           //
    {9999.5L, "10000"},        // carry into a fifth place
    {9.9995L, "10,00"},        // carry moves the point
    {12345.0f, "12350"},       // halves away from zero
    {-0.04L, "-0,04000"},      //
    {0.0123456L, "0,01235"},   //
    {0.001L, "0,001000"},      // smallest without an exponent
    {0.00099996L, "0,001000"}, // rounds up into the fixed range
    {0.00099994L, "9,999E-4"}, //
    {1234567.0L, "1235000"},   // largest without an exponent
    {12345678.0L, "1,235E7"},  //
    {2.5e9L, "2,500E9"},       //
    {0.0L, "0"},               //
    {-0.0L, "0"},              //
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
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FormatSignificant(inf, ","), "INF");
    EXPECT_EQ(FormatSignificant(-inf, ","), "-INF");
    EXPECT_EQ(FormatSignificant(std::numeric_limits<long double>::quiet_NaN(), ","), "NAN");
}

} // namespace
} // namespace kalvera
