// Fuzzes the whole calculation path, report included: the input bytes are
// split at '\n' into the fourteen field texts, the grade text and the load
// mode. Every request ends missing a field, with one of the calculation's
// failure kinds, or with a finite result and a ten-line report; a failed
// request leaves the previous report alone; and the floating-point
// environment is left as it was found. A finished calculation also gets its
// sheet and warnings, whose input table reads back to what was calculated.
#include "calc/calculation.h"
#include "calc/rafter_input.h"
#include "calc/text_number.h"
#include "fuzzed_request.h"
#include "report/calculation_warnings.h"
#include "report/exact_reading.h"
#include "report/recording_report_box.h"
#include "report/report.h"
#include "report/sheet_builder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

using namespace kalvera;

// The x87 status word and MXCSR as they are: fetestexcept does not report
// the x87 denormal flag.
struct TFpRegisters {
    std::uint16_t ControlWord;
    std::uint16_t StatusWord;
    std::uint32_t Mxcsr;

    friend bool operator==(const TFpRegisters &, const TFpRegisters &) = default;
};

TFpRegisters ReadRegisters() {
    TFpRegisters registers{};
    asm volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2"
                 : "=m"(registers.ControlWord), "=m"(registers.StatusWord), "=m"(registers.Mxcsr)
                 :
                 : "memory");
    // Only the exception flags and the stack fault: the condition codes and
    // the stack top are no part of the environment a caller relies on.
    registers.StatusWord &= 0x00FF;
    return registers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const TRafterRequest request =
        RequestFrom(std::string_view(reinterpret_cast<const char *>(data), size));
    TRecordingReportBox box;
    box.AppendLine("previous report");
    const TFpRegisters before = ReadRegisters();
    const TCalculationOutcome outcome = Calculate(request);
    ReportOutcome(outcome, request.DecimalSymbol, box);
    // Read the environment before touching the result: even a comparison of
    // a subnormal result raises a flag of its own.
    if (!(ReadRegisters() == before))
        std::abort();
    if (const auto *calculation = std::get_if<TCalculation>(&outcome)) {
        const TRafterResult *result = &calculation->Result;
        if (!std::isfinite(result->Mmax) || !std::isfinite(result->Fmax) ||
            !IsFinite(result->Capacity) || !IsFinite(result->Flim) ||
            box.Lines().size() != kReportLineCount)
            std::abort();
        const TSheet sheet = BuildSheet(request, *calculation, TSheetStamp{});
        if (sheet.Sections.empty() || sheet.Report.size() != kReportLineCount)
            std::abort();
        (void)CalculationWarnings(*calculation, request.DecimalSymbol);
        // Two different spans never print alike: each input text reads back to its float.
        for (const auto &[field, stored] : {std::pair{TInputField::LEA, calculation->Input.A},
                                            {TInputField::LEUgol, calculation->Input.Ugol}}) {
            const auto read = ParseRealText(ExactReading(field, stored, request.DecimalSymbol),
                                            request.DecimalSymbol);
            if (!read)
                std::abort();
            const float back = StoredReading(field, *read);
            if (std::memcmp(&back, &stored, sizeof back) != 0 && !std::isnan(stored))
                std::abort();
        }
    } else if (box.Lines().size() != 1) {
        std::abort();
    }
    return 0;
}
