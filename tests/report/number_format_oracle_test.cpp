// The number formats against an independent reference: the exact decimal
// expansion of each binary value (glibc prints it when asked for enough
// digits), rounded as text. The reference prints the x87 unit's long double,
// so this runs where the x87 unit exists; the values reach the formats
// field by field.
#include "report/number_format.h"
#include "support/x87_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if KALVERA_HAS_X87

namespace kalvera {
namespace {

// 0.Digits x 10^Exponent exactly, without trailing zeros.
struct TExactDecimal {
    std::string Digits;
    int Exponent;
};

// The digits glibc prints for `precision` digits after the first.
TExactDecimal PrintedDecimal(long double magnitude, int precision) {
    char text[200];
    std::snprintf(text, sizeof text, "%.*Le", precision, magnitude);
    TExactDecimal printed{"", 0};
    const char *cursor = text;
    for (; *cursor != 'e'; ++cursor)
        if (*cursor >= '0' && *cursor <= '9')
            printed.Digits += *cursor;
    printed.Exponent = std::atoi(cursor + 1) + 1;
    return printed;
}

// 170 digits hold every expansion down to 1e-30 (about 140 digits) with a
// tail of zeros, which shows that nothing was rounded.
TExactDecimal ExactDecimal(long double magnitude) {
    TExactDecimal exact = PrintedDecimal(magnitude, 170);
    const std::size_t last = exact.Digits.find_last_not_of('0');
    EXPECT_LT(last + 10, exact.Digits.size()) << "expansion not exact";
    exact.Digits.erase(last + 1);
    return exact;
}

// Keeps the first `keep` digits, rounding on the dropped tail: more than
// half goes up, an exact half goes up when `halfUp`, else to an even digit.
void RoundDigits(TExactDecimal &number, int keep, bool halfUp) {
    std::string &digits = number.Digits;
    if (keep < 0) {
        digits.clear();
        return;
    }
    const auto length = static_cast<std::size_t>(keep);
    if (digits.size() <= length)
        return;
    const std::string tail = digits.substr(length);
    digits.resize(length);
    bool up = tail[0] > '5';
    if (tail[0] == '5') {
        const bool exactHalf = tail.find_first_not_of('0', 1) == std::string::npos;
        const bool lastOdd = !digits.empty() && (digits.back() - '0') % 2 == 1;
        up = !exactHalf || halfUp || lastOdd;
    }
    if (!up)
        return;
    auto position = digits.rbegin();
    for (; position != digits.rend() && *position == '9'; ++position)
        *position = '0';
    if (position == digits.rend()) {
        digits.insert(digits.begin(), '1');
        ++number.Exponent;
    } else {
        ++*position;
    }
}

TExactDecimal Oracle18(long double magnitude) {
    TExactDecimal number = ExactDecimal(magnitude);
    RoundDigits(number, 18, false);
    number.Digits.resize(18, '0');
    return number;
}

std::string OracleFormat(long double value, int decimals, const std::string &symbol) {
    const std::string zero = "0" + symbol + std::string(static_cast<std::size_t>(decimals), '0');
    if (value == 0)
        return zero;
    TExactDecimal number = Oracle18(std::fabs(value));
    RoundDigits(number, std::min(7, number.Exponent + decimals), true);
    std::string &digits = number.Digits;
    digits.erase(
        std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '0'; }).base(),
        digits.end());
    if (digits.empty())
        return zero;
    const std::string sign = value < 0 ? "-" : "";
    if (number.Exponent > 7)
        return sign + digits[0] + (digits.size() > 1 ? symbol + digits.substr(1) : "") + "E" +
               std::to_string(number.Exponent - 1);
    // The value as a whole count of tenths or hundredths, then the separator set in.
    const auto places = static_cast<std::size_t>(decimals);
    std::string units = digits;
    units.append(static_cast<std::size_t>(number.Exponent + decimals) - digits.size(), '0');
    if (units.size() < places + 1)
        units.insert(0, places + 1 - units.size(), '0');
    return sign + units.substr(0, units.size() - places) + symbol +
           units.substr(units.size() - places);
}

long double Parse(const std::string &text) {
    return std::strtold(text.c_str(), nullptr);
}

void AddWithNeighbours(std::vector<long double> &values, long double value) {
    constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
    values.push_back(value);
    values.push_back(std::nextafter(value, 0.0L));
    values.push_back(std::nextafter(value, kInfinity));
    const float single = static_cast<float>(value);
    values.push_back(static_cast<long double>(single));
    values.push_back(static_cast<long double>(std::nextafter(single, 0.0f)));
    values.push_back(static_cast<long double>(std::nextafter(single, 1e38f)));
}

std::vector<long double> Sample() {
    std::mt19937_64 random(0x4b616c76);
    std::vector<long double> values;
    std::uniform_int_distribution<int> binaryExponent(-100, 99); // about 1e-30 to 1e30
    std::uniform_int_distribution<int> decimalExponent(-10, 3);
    std::uniform_int_distribution<int> digitCount(1, 7);
    std::uniform_real_distribution<long double> usual(-3.0L, 8.0L);
    const auto sign = [&random](long double value) { return random() % 2 ? -value : value; };

    for (int i = 0; i < 15000; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const int exponent = binaryExponent(random);
        values.push_back(sign(std::ldexp(static_cast<long double>(significand), exponent - 63)));
        const auto single = static_cast<float>(significand >> 40);
        values.push_back(sign(static_cast<long double>(std::ldexp(single, exponent - 23))));
    }
    // The report's usual magnitudes, denser.
    for (int i = 0; i < 10000; ++i) {
        const long double value = std::pow(10.0L, usual(random));
        values.push_back(sign(value));
        values.push_back(sign(static_cast<long double>(static_cast<float>(value))));
    }
    // Halves at the last kept digit, for up to seven kept digits.
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t kept = 1 + random() % 9;
        for (int n = digitCount(random); n > 1; --n)
            kept = kept * 10 + random() % 10;
        AddWithNeighbours(values, sign(Parse(std::to_string(kept) + "5e" +
                                             std::to_string(decimalExponent(random)))));
    }
    // Carries out of the first digit: 0.95, 0.995, 9999999.5 and the like.
    for (int nines = 1; nines <= 8; ++nines)
        for (int exponent = -10; exponent <= 3; ++exponent)
            for (const char *last : {"5", "4", "49999999999999999", "50000000000000001"})
                AddWithNeighbours(values,
                                  sign(Parse(std::string(static_cast<std::size_t>(nines), '9') +
                                             last + "e" + std::to_string(exponent))));
    // Negatives at and below the first and second decimal's half.
    for (int i = 0; i < 2000; ++i) {
        const long double fraction =
            static_cast<long double>(random() % 1000001) / 1000000.0L; // 0 to 1
        AddWithNeighbours(values, -0.05L * fraction);
        AddWithNeighbours(values, -0.005L * fraction);
    }
    return values;
}

struct TCoverage {
    int ExponentForm = 0;
    int NegativeZero = 0;
};

TEST(FormatFixedOracle, AgreesWithTheExactExpansionOnASeededSample) {
    const std::vector<long double> values = Sample();
    int mismatches = 0;
    TCoverage coverage;
    for (long double value : values) {
        for (int decimals : {1, 2}) {
            const std::string expected = OracleFormat(value, decimals, ",");
            const std::string actual = FormatFixed(FromX87(value), decimals, ",");
            if (actual != expected && ++mismatches <= 20)
                ADD_FAILURE() << std::hexfloat << value << " with " << decimals << " decimals: got "
                              << actual << ", expected " << expected;
            coverage.ExponentForm += expected.find('E') != std::string::npos;
            coverage.NegativeZero +=
                value < 0 && expected.find_first_not_of("0,") == std::string::npos;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
    // The sample must reach the cases it exists for.
    EXPECT_GT(coverage.ExponentForm, 1000);
    EXPECT_GT(coverage.NegativeZero, 1000);
}

void ExpectDigits(long double magnitude, const TExactDecimal &expected, int &mismatches) {
    const TSignificantDigits actual = SignificantDigits18(FromX87(magnitude));
    if ((std::to_string(actual.Digits) != expected.Digits ||
         actual.Exponent != expected.Exponent) &&
        ++mismatches <= 20)
        ADD_FAILURE() << std::hexfloat << magnitude << ": got " << actual.Digits << "e"
                      << actual.Exponent << ", expected " << expected.Digits << "e"
                      << expected.Exponent;
}

TEST(SignificantDigitsOracle, AgreesWithTheExactExpansionOnASeededSample) {
    std::vector<long double> values = Sample();
    values.push_back(9223372036854775808.0L);
    values.push_back(1000000000000000005.0L); // an exact tie at the 19th digit goes to even
    values.push_back(1000000000000000015.0L);
    int mismatches = 0;
    for (long double value : values)
        if (value != 0)
            ExpectDigits(std::fabs(value), Oracle18(std::fabs(value)), mismatches);
    EXPECT_EQ(mismatches, 0);
}

// Beyond the sample's range the expansion is too long to print whole; glibc's
// correctly rounded 18 digits are the reference there.
TEST(SignificantDigitsOracle, ExtremeMagnitudes) {
    const long double values[] = {
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        static_cast<long double>(std::numeric_limits<float>::max()),
        static_cast<long double>(std::numeric_limits<float>::denorm_min()),
        1e-300L,
        1e300L,
        1e-4000L,
        1e4000L};
    int mismatches = 0;
    for (long double value : values)
        ExpectDigits(value, PrintedDecimal(value, 17), mismatches);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace kalvera

#endif
