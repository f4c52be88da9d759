// Writes the replay table (tests/replay/x87_replay_table.inc) to standard
// output: x87 results of arithmetic and narrowing, glibc's strtold on
// decimal texts (among them texts that land exactly halfway between two
// floats), and whole requests with their results and printed numbers. Runs
// on x86-64 only; the arithmetic and the texts come from the x87 unit and
// glibc, the requests from the calculation, which the tests hold to the x87
// unit operation by operation.
//
//   build/bench/replay_table_generate > tests/replay/x87_replay_table.inc
#include "calc/calculation.h"
#include "calc/fp_environment.h"
#include "calc/x87_reference.h"
#include "report/recording_report_box.h"

#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace kalvera;

std::mt19937_64 generator(20261213);

std::uint64_t Next() {
    return generator();
}

std::string Bits(Extended x) {
    char text[48];
    std::snprintf(text, sizeof text, "{0x%04X, 0x%016" PRIX64 "}", x.SignExponent(),
                  x.Significand());
    return text;
}

std::string Quoted(const std::string &text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

Extended Make(int biased, std::uint64_t significand, bool negative) {
    if (biased != 0)
        significand |= Extended::kIntegerBit;
    else
        significand &= ~Extended::kIntegerBit;
    return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased),
                              significand);
}

// Operands of several shapes: anywhere, near each other, short significands
// (exact ties), near the ends of the range, and widened floats.
std::pair<Extended, Extended> Operands(int shape) {
    const bool signA = Next() % 2 != 0;
    const bool signB = Next() % 2 != 0;
    const auto in = [](int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    };
    switch (shape) {
    case 0:
        return {Make(in(0, 0x7FFE), Next(), signA), Make(in(0, 0x7FFE), Next(), signB)};
    case 1: {
        const int exponent = in(0x3F00, 0x4100);
        const std::uint64_t significand = Next();
        return {Make(exponent, significand, signA),
                Make(exponent + in(-1, 1), significand + Next() % 4096 - 2048, signB)};
    }
    case 2: {
        const auto shortSignificand = [&] { return Next() << (63 - Next() % 40); };
        return {Make(in(0x3FF0, 0x4010), shortSignificand(), signA),
                Make(in(0x3FF0, 0x4010), shortSignificand(), signB)};
    }
    case 3:
        return {Make(in(0, 40), Next(), signA), Make(in(0x3F80, 0x4080), Next(), signB)};
    case 4:
        return {Make(in(0x7FD0, 0x7FFE), Next(), signA), Make(in(0x3F80, 0x4080), Next(), signB)};
    default:
        return {Extended(std::bit_cast<float>(static_cast<std::uint32_t>(Next()))),
                Extended(std::bit_cast<float>(static_cast<std::uint32_t>(Next())))};
    }
}

void WriteArithmetic() {
    std::printf("inline constexpr TArithmeticRow kArithmeticRows[] = {\n");
    for (int i = 0; i < 600; ++i) {
        const auto [a, b] = Operands(i % 6);
        const long double x = ToX87(a);
        const long double y = ToX87(b);
        const long double results[] = {x + y, x - y, x * y, x / y};
        const char operations[] = {'+', '-', '*', '/'};
        for (int k = 0; k < 4; ++k)
            std::printf("    {'%c', %s, %s, %s},\n", operations[k], Bits(a).c_str(),
                        Bits(b).c_str(), Bits(FromX87(results[k])).c_str());
    }
    std::printf("};\n\n");
}

void WriteNarrowing() {
    std::printf("inline constexpr TNarrowingRow kNarrowingRows[] = {\n");
    // Around the ends of the float and double ranges, and anywhere.
    const int centres[] = {0x3F6A, 0x3F81, 0x407E, 0x3BCD, 0x3C01, 0x43FE, 0x3FFF};
    for (int i = 0; i < 1050; ++i) {
        const int centre = centres[i % 7];
        const int biased = centre - 24 + static_cast<int>(Next() % 49);
        // Every fifth significand sits on a float or double tie.
        std::uint64_t significand = Next();
        if (i % 5 == 0)
            significand =
                (significand & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39);
        if (i % 5 == 1)
            significand = (significand & ~std::uint64_t{0x7FF}) | 0x400;
        const Extended value = Make(biased, significand, Next() % 2 != 0);
        const long double x = ToX87(value);
        std::printf("    {%s, 0x%08" PRIX32 ", 0x%016" PRIX64 "},\n", Bits(value).c_str(),
                    std::bit_cast<std::uint32_t>(static_cast<float>(x)),
                    std::bit_cast<std::uint64_t>(static_cast<double>(x)));
    }
    std::printf("};\n\n");
}

// The calculation reads a text below the normal extended range as zero.
void WriteText(const std::string &text) {
    errno = 0;
    long double value = std::strtold(text.c_str(), nullptr);
    const bool accepted = !std::isinf(value);
    if (accepted && std::fpclassify(value) == FP_SUBNORMAL)
        value = std::signbit(value) ? -0.0L : 0.0L;
    const auto stored = static_cast<float>(value);
    std::printf("    {%s, %s, %s, 0x%08" PRIX32 "},\n", Quoted(text).c_str(),
                accepted ? "true" : "false", Bits(FromX87(accepted ? value : 0.0L)).c_str(),
                std::bit_cast<std::uint32_t>(stored));
}

std::string RandomDigits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + Next() % 10);
    if (digits[0] == '0')
        digits[0] = '1';
    return digits;
}

// The exact decimal expansion of a long double that has one.
std::string ExactText(long double value) {
    char text[256];
    std::snprintf(text, sizeof text, "%.180Le", value);
    std::string mantissa(text, std::strchr(text, 'e'));
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    return mantissa + std::strchr(text, 'e');
}

void WriteTexts() {
    std::printf("inline constexpr TTextRow kTextRows[] = {\n");
    // Short and long texts on both sides of the quick path's seam: up to 19
    // digits and a scale up to 27 take the quick path, the rest the exact one.
    for (int i = 0; i < 800; ++i) {
        const int digits = 1 + static_cast<int>(Next() % 26);
        const int exponent = static_cast<int>(Next() % 81) - 40;
        const std::string text = RandomDigits(digits);
        const std::string point = text.substr(0, 1) + "." + text.substr(1);
        WriteText((Next() % 2 ? "-" : "") + point + "e" + std::to_string(exponent));
    }
    for (int i = 0; i < 200; ++i) {
        const int exponent = static_cast<int>(Next() % 9900) - 4960;
        WriteText(RandomDigits(1 + static_cast<int>(Next() % 30)) + "e" + std::to_string(exponent));
    }
    // Exactly halfway between two floats, and a hair above and below: the
    // hair is far below half an extended ulp, so all three read as the tie
    // and store the even float.
    for (int i = 0; i < 250; ++i) {
        const auto bits = static_cast<std::uint32_t>(0x00800000 + Next() % 0x7E800000);
        const float low = std::bit_cast<float>(bits);
        const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
        const long double middle =
            (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
        const std::string exact = ExactText(middle);
        const std::size_t e = exact.find('e');
        WriteText(exact);
        WriteText(exact.substr(0, e) + "000000000000000000000001" + exact.substr(e));
        std::string below = exact.substr(0, e);
        below.back() = static_cast<char>(below.back() - 1); // the expansion ends in 5
        WriteText(below + "999999999999999999999999" + exact.substr(e));
    }
    std::printf("};\n\n");
}

std::string RandomNumber(double typical, const std::string &symbol) {
    const double value = typical * std::pow(10.0, static_cast<double>(Next() % 2001) / 1000 - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", 1 + static_cast<int>(Next() % 9), value);
    std::string result = text;
    const std::size_t point = result.find('.');
    if (point != std::string::npos)
        result.replace(point, 1, symbol);
    return result;
}

void WriteRequests() {
    std::printf("inline const TRequestRow kRequestRows[] = {\n");
    const double typical[] = {3000, 2000, 30, 50, 150, 1200, 100, 32, 350, 10, 120, 1.6, 200, 130};
    const char *odd[] = {"0", "-5", "1e39", "1e-30", "abc", "", "1e33", "89,99", "90"};
    for (int i = 0; i < 400; ++i) {
        const std::string symbol = i % 2 ? "," : ".";
        TRafterRequest request = DefaultRequest(symbol);
        request.GivenLoads = i % 3 == 0;
        request.Sort = std::to_string(1 + Next() % 4);
        for (std::size_t field = 0; field < kInputFieldCount; ++field) {
            const std::uint64_t choice = Next() % 10;
            if (field == 3 || field == 4) // the section is read again as whole millimetres
                request.Texts[field] = std::to_string(20 + Next() % 300);
            else if (choice < 6)
                request.Texts[field] = RandomNumber(typical[field], symbol);
            if (choice == 9 && Next() % 4 == 0)
                request.Texts[field] = odd[Next() % 9];
        }
        if (i % 50 == 0)
            request.Text(TInputField::LEUgol) = std::to_string(Next() % 400) + symbol + "5";

        const TCalculationOutcome outcome = Calculate(request);
        if (std::holds_alternative<TMissingField>(outcome))
            continue;
        std::string texts;
        for (const std::string &text : request.Texts)
            texts += Quoted(text) + ", ";
        std::printf("    {{%s}, %s, %s, %s,\n", texts.c_str(), Quoted(request.Sort).c_str(),
                    request.GivenLoads ? "true" : "false", Quoted(symbol).c_str());
        if (const auto *failure = std::get_if<TCalcFailure>(&outcome)) {
            std::printf("     %d, {}, {}, {}, false, false, {}},\n",
                        static_cast<int>(failure->Kind));
            continue;
        }
        const auto &r = std::get<TCalculation>(outcome).Result;
        const float floats[] = {r.LA,    r.LB,  r.qnPerp, r.qrPerp,  r.Mmax, r.Rsort, r.W,
                                r.Sigma, r.fmd, r.Ratio,  r.Reserve, r.I,    r.Lmax,  r.Fmax};
        std::string floatText;
        for (float f : floats) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08" PRIX32 ", ", std::bit_cast<std::uint32_t>(f));
            floatText += hex;
        }
        const TPrintedQuantities p = PrintQuantities(r, symbol);
        std::printf("     -1, {%s}, %s, %s, %s, %s,\n     {%s, %s, %s, %s, %s, %s, %s, %s}},\n",
                    floatText.c_str(), Bits(r.Flim).c_str(), Bits(r.Capacity).c_str(),
                    r.StrengthOk ? "true" : "false", r.DeflectionOk ? "true" : "false",
                    Quoted(p.Mmax).c_str(), Quoted(p.Capacity).c_str(), Quoted(p.Reserve).c_str(),
                    Quoted(p.Fmax).c_str(), Quoted(p.Flim).c_str(), Quoted(p.W).c_str(),
                    Quoted(p.I).c_str(), Quoted(p.fmd).c_str());
    }
    std::printf("};\n");
}

} // namespace

int main() {
    const TFpEnvironmentScope environment; // the x87 unit at 64-bit precision, to nearest
    std::printf("// Generated on x86-64 by bench/replay_table_generate; do not edit.\n"
                "// Rows: see replay_rows.h.\n\n");
    WriteArithmetic();
    WriteNarrowing();
    WriteTexts();
    WriteRequests();
    return 0;
}
