// The whole request, report included, under callers whose floating-point
// environment is hostile: single precision on the x87 unit, exceptions
// unmasked. The calculation must neither trap nor leave a flag behind, the
// x87 denormal flag included, which fetestexcept does not report; so the
// status word and MXCSR are read directly. Each row runs in a child process,
// where an unmasked exception ends the run with SIGFPE instead of the tests.
#include "calc/calculation.h"
#include "report/recording_report_box.h"
#include "report/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

// The x87 unit and MXCSR exist only on x86-64; on other machines the core's
// tests check through <cfenv> that the rounding mode and flags are left as
// found.
#if defined(__x86_64__)

namespace kalvera {
namespace {

using enum TInputField;

struct TFpRegisters {
    std::uint16_t ControlWord;
    std::uint16_t StatusWord;
    std::uint32_t Mxcsr;
};

TFpRegisters ReadRegisters() {
    TFpRegisters registers{};
    asm volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2"
                 : "=m"(registers.ControlWord), "=m"(registers.StatusWord), "=m"(registers.Mxcsr)
                 :
                 : "memory");
    return registers;
}

void LoadControls(std::uint16_t controlWord, std::uint32_t mxcsr) {
    asm volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(controlWord), "m"(mxcsr) : "memory");
}

constexpr std::uint16_t kX87Flags = 0x003F; // IE DE ZE OE UE PE
constexpr std::uint16_t kX87DenormalFlag = 0x0002;

// Exit codes of the child that say what was left behind.
enum TLeftBehind : int {
    kNothing = 0,
    kX87Flag = 10,
    kDenormalFlag = 11,
    kMxcsrChanged = 12,
    kControlWordChanged = 13,
    kNoReport = 14,
};

struct TCallerCase {
    const char *name;
    std::uint16_t ControlWord;
    std::uint32_t Mxcsr;
    const char *Normative; // LEqn of a given-loads request
};

// 0x037F: extended precision, all masked; 0x007F: 24-bit precision; a clear
// mask bit unmasks (DE is bit 1, PE bit 5). MXCSR 0x1F80 masks all, 0x0000
// unmasks all.
const TCallerCase kCallers[] = {
    {"usual_caller_subnormal_deflection", 0x037F, 0x1F80, "1e-40"},
    {"single_precision_reserve", 0x007F, 0x1F80, "130"},
    {"single_precision_subnormal_deflection", 0x007F, 0x1F80, "1e-40"},
    {"denormal_unmasked_subnormal_deflection", 0x037D, 0x1F80, "1e-40"},
    {"inexact_unmasked_reserve", 0x035F, 0x1F80, "130"},
    {"all_unmasked_subnormal_deflection", 0x0340, 0x0000, "1e-40"},
    {"all_unmasked_single_precision", 0x0040, 0x0000, "130"},
};

void PrintTo(const TCallerCase &caller, std::ostream *out) {
    *out << caller.name;
}

class HostileCaller : public ::testing::TestWithParam<TCallerCase> {};

[[noreturn]] void RunAsCaller(const TCallerCase &caller) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    request.Text(LEqn) = caller.Normative;
    TRecordingReportBox box;
    LoadControls(caller.ControlWord, caller.Mxcsr);
    const TFpRegisters before = ReadRegisters();
    const TCalculationOutcome outcome = Calculate(request);
    ReportOutcome(outcome, request.DecimalSymbol, box);
    const TFpRegisters after = ReadRegisters();
    LoadControls(0x037F, 0x1F80);
    if ((after.StatusWord & kX87DenormalFlag) != 0)
        std::_Exit(kDenormalFlag);
    if ((after.StatusWord & kX87Flags) != (before.StatusWord & kX87Flags))
        std::_Exit(kX87Flag);
    if (after.Mxcsr != before.Mxcsr)
        std::_Exit(kMxcsrChanged);
    if (after.ControlWord != before.ControlWord)
        std::_Exit(kControlWordChanged);
    if (!std::holds_alternative<TCalculation>(outcome) || box.Lines().size() != kReportLineCount)
        std::_Exit(kNoReport);
    std::_Exit(kNothing);
}

TEST_P(HostileCaller, NoTrapAndNoFlagLeftByTheWholeRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAsCaller(GetParam()), ::testing::ExitedWithCode(kNothing), "")
        << "exit codes: " << kX87Flag << " x87 flag, " << kDenormalFlag << " denormal flag, "
        << kMxcsrChanged << " MXCSR, " << kControlWordChanged << " control word, " << kNoReport
        << " no report; a signal means a trap";
}

INSTANTIATE_TEST_SUITE_P(Report, HostileCaller, ::testing::ValuesIn(kCallers),
                         [](const ::testing::TestParamInfo<TCallerCase> &row) {
                             return std::string(row.param.name);
                         });

// The subnormal deflection is a real report, not a failure: the rows above
// must exercise the printing of a subnormal quantity.
TEST(HostileCaller, SubnormalDeflectionIsReported) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    request.Text(LEqn) = "1e-40";
    TRecordingReportBox box;
    TPrintedQuantities printed;
    const TCalculationOutcome outcome = Calculate(request);
    ReportOutcome(outcome, request.DecimalSymbol, box, &printed);
    ASSERT_TRUE(std::holds_alternative<TCalculation>(outcome));
    const float fmax = std::get<TCalculation>(outcome).Result.Fmax;
    EXPECT_GT(fmax, 0.0f);
    EXPECT_LT(fmax, 1.17549435e-38f) << "no longer subnormal";
    EXPECT_EQ(printed.Fmax, "0,0");
    EXPECT_EQ(printed.Reserve, "11,43");
}

} // namespace
} // namespace kalvera

#endif
