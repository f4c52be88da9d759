// Fuzzes the whole calculation path, report included: the input bytes are
// split at '\n' into the fourteen field texts, the grade text and the load
// mode. Every request ends missing a field, with one of the calculation's
// failure kinds, or with a finite result and a ten-line report; a failed
// request leaves the previous report alone; and the floating-point
// environment is left as it was found.
#include "report/calculation.h"
#include "report/recording_report_box.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using namespace kalvera;

TRafterRequest RequestFrom(std::string_view bytes) {
    TRafterRequest request = DefaultRequest(bytes.size() % 2 == 0 ? "," : ".");
    std::size_t part = 0;
    while (!bytes.empty() && part < kInputFieldCount + 2) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (part < kInputFieldCount)
            request.Texts[part] = std::string(piece);
        else if (part == kInputFieldCount)
            request.Sort = std::string(piece);
        else
            request.GivenLoads = !piece.empty() && piece[0] == '1';
        ++part;
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const TRafterRequest request =
        RequestFrom(std::string_view(reinterpret_cast<const char *>(data), size));
    std::fenv_t before;
    std::fegetenv(&before);
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    TRecordingReportBox box;
    box.AppendLine("previous report");
    const TCalculationOutcome outcome = RunCalculation(request, box);
    // Read the environment before touching the result: even a comparison of
    // a subnormal result raises a flag of its own.
    std::fenv_t after;
    std::fegetenv(&after);
    if (std::fetestexcept(FE_ALL_EXCEPT) != flagsBefore ||
        after.__control_word != before.__control_word || after.__mxcsr != before.__mxcsr)
        std::abort();
    if (const auto *result = std::get_if<TRafterResult>(&outcome)) {
        if (!std::isfinite(result->Mmax) || !std::isfinite(result->Fmax) ||
            !std::isfinite(result->Capacity) || !std::isfinite(result->Flim) ||
            box.Lines().size() != kReportLineCount)
            std::abort();
    } else if (box.Lines().size() != 1) {
        std::abort();
    }
    return 0;
}
