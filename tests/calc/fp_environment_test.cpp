#include "calc/analysis.h"
#include "calc/failure.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

namespace kalvera {
namespace {

using enum TInputField;

TRafterResult Analyse(const TRafterRequest &request) {
    TRafterInput input = ReadRafterInput(request);
    const TRafterLoads loads = AssembleLoads(input);
    return AnalyseRafter(request, input, loads);
}

// On every machine: a caller rounding upward with flags of its own raised
// gets the exact result and finds its rounding mode and flags as it left them.
TEST(FpEnvironmentAnywhere, RoundingModeAndFlagsAsFound) {
    std::fenv_t saved;
    std::fegetenv(&saved);
    if (std::fesetround(FE_UPWARD) != 0 || std::fegetround() != FE_UPWARD)
        GTEST_SKIP() << "this machine has no directed rounding";
    std::feclearexcept(FE_ALL_EXCEPT);
#ifdef FE_OVERFLOW // a machine without floating-point flags (WebAssembly) names none
    std::feraiseexcept(FE_OVERFLOW);
#endif
    const int raisedBefore = std::fetestexcept(FE_ALL_EXCEPT);
    const TRafterResult result = Analyse(DefaultRequest(","));
    const int roundingAfter = std::fegetround();
    const int raisedAfter = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetenv(&saved);
    EXPECT_EQ(roundingAfter, FE_UPWARD);
    EXPECT_EQ(raisedAfter, raisedBefore);
    EXPECT_FLOAT_BITS(result.Mmax, 241.654297f);
    EXPECT_FLOAT_BITS(result.Fmax, 2.26174402f);
}

} // namespace
} // namespace kalvera

#if defined(__x86_64__)

namespace kalvera {
namespace {

using enum TInputField;

// The control words, MXCSR whole, and the x87 status word's six exception
// flags read from the unit itself: fetestexcept does not report the x87
// denormal flag.
struct TFpState {
    std::uint16_t controlWord;
    std::uint32_t mxcsr;
    int flags;
    std::uint16_t x87Flags;

    friend bool operator==(const TFpState &, const TFpState &) = default;
};

TFpState Read() {
    TFpState state{};
    std::uint16_t statusWord = 0;
    asm volatile("fnstcw %0" : "=m"(state.controlWord));
    asm volatile("stmxcsr %0\n\tfnstsw %1" : "=m"(state.mxcsr), "=m"(statusWord));
    state.flags = std::fetestexcept(FE_ALL_EXCEPT);
    state.x87Flags = statusWord & 0x003F;
    return state;
}

// A caller with an unusual environment: double precision and upward
// rounding on the x87 unit, flush-to-zero and downward rounding for SSE,
// and a raised overflow flag of its own.
class UnusualEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        std::fegetenv(&saved_);
        const std::uint16_t cw = 0x0A7F; // 53-bit precision, round up, all masked
        asm volatile("fldcw %0" : : "m"(cw));
        std::uint32_t mxcsr = 0x1F80 | 0x8000 | 0x2000; // FTZ, round down
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(FE_OVERFLOW);
    }
    void TearDown() override { std::fesetenv(&saved_); }

    std::fenv_t saved_;
};

TEST_F(UnusualEnvironment, CalculationIsExactAndLeavesTheEnvironmentAsFound) {
    const TRafterRequest request = DefaultRequest(",");
    const TFpState before = Read();
    TRafterInput input = ReadRafterInput(request);
    const TRafterLoads loads = AssembleLoads(input);
    const TRafterResult result = AnalyseRafter(request, input, loads);
    const TFpState after = Read();
    EXPECT_EQ(after, before);
    EXPECT_FLOAT_BITS(result.Mmax, 241.654297f);
    EXPECT_FLOAT_BITS(result.Fmax, 2.26174402f);
}

TEST_F(UnusualEnvironment, EachFaultLeavesTheEnvironmentAsFound) {
    const auto faulting = [](auto edit) {
        TRafterRequest request = DefaultRequest(",");
        edit(request);
        return request;
    };
    const TRafterRequest requests[] = {
        // A one-letter text goes in as a std::string: g++ 12 at -O3 warns
        // falsely (-Wrestrict) about assigning a one-letter literal here.
        faulting(
            [](TRafterRequest &r) { r.Text(LEA) = r.Text(LEB) = std::string("0"); }), // invalid
        faulting([](TRafterRequest &r) { r.Text(LEObrStep) = std::string("0"); }),    // zero divide
        faulting([](TRafterRequest &r) { r.Text(LEPokr) = "1e39"; }),                 // overflow
        faulting([](TRafterRequest &r) { r.Text(LEA) = "1e33"; }),   // overflow later
        faulting([](TRafterRequest &r) { r.Text(LEStrH) = "1,5"; }), // conversion
    };
    for (const TRafterRequest &request : requests) {
        const TFpState before = Read();
        try {
            TRafterInput input = ReadRafterInput(request);
            const TRafterLoads loads = AssembleLoads(input);
            AnalyseRafter(request, input, loads);
            ADD_FAILURE() << "no failure";
        } catch (const ECalcError &) {
        }
        EXPECT_EQ(Read(), before);
    }
}

} // namespace
} // namespace kalvera

namespace kalvera {
namespace {

// The usual caller: default control words and no flag raised. The flags the
// calculation raises (inexact at least) must not stay behind.
TEST(FpEnvironment, NoFlagLeftRaisedForACleanCaller) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const TFpState before = Read();
    const TRafterRequest request = DefaultRequest(",");
    TRafterInput input = ReadRafterInput(request);
    const TRafterLoads loads = AssembleLoads(input);
    AnalyseRafter(request, input, loads);
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    TRafterRequest zeroSpans = request;
    zeroSpans.Text(TInputField::LEA) = zeroSpans.Text(TInputField::LEB) = std::string("0");
    input = ReadRafterInput(zeroSpans);
    EXPECT_THROW(AnalyseRafter(zeroSpans, input, AssembleLoads(input)), EInvalidOp);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

} // namespace
} // namespace kalvera

#endif
