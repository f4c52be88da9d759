// Fuzzes the whole calculation path: the input bytes are split at '\n' into
// the fourteen field texts, the grade text and the load mode. Every request
// ends complete, missing a field, or with one of the calculation's failure
// kinds, and leaves the floating-point environment as it found it.
#include "analysis.h"
#include "failure.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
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
    std::optional<TRafterResult> result;
    if (!CheckRequest(request)) {
        try {
            TRafterInput input = ReadRafterInput(request);
            const TRafterLoads loads = AssembleLoads(input);
            result = AnalyseRafter(request, input, loads);
        } catch (const ECalcError &) {
        }
    }
    // Read the environment before touching the result: even a comparison of
    // a subnormal result raises a flag of its own.
    std::fenv_t after;
    std::fegetenv(&after);
    if (std::fetestexcept(FE_ALL_EXCEPT) != flagsBefore ||
        after.__control_word != before.__control_word || after.__mxcsr != before.__mxcsr)
        std::abort();
    if (result && (!std::isfinite(result->Mmax) || !std::isfinite(result->Fmax) ||
                   !std::isfinite(result->Capacity) || !std::isfinite(result->Flim)))
        std::abort();
    return 0;
}
