#include "calc/fp_environment.h"

namespace kalvera {

#if KALVERA_FP_ENVIRONMENT_X86

namespace {

constexpr std::uint16_t kX87ExtendedNearestMasked = 0x037F;
constexpr std::uint32_t kMxcsrNearestMasked = 0x1F80;
// Exception flags, stack fault and error summary of the x87 status word:
// the sticky bits that fnclex clears.
constexpr std::uint16_t kX87ExceptionBits = 0x00FF;

} // namespace

TFpEnvironmentScope::TFpEnvironmentScope() noexcept {
    asm volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2"
                 : "=m"(controlWord_), "=m"(statusWord_), "=m"(mxcsr_)
                 :
                 : "memory");
    if ((statusWord_ & kX87ExceptionBits) != 0) {
        fegetenv(&whole_);
        savedWhole_ = true;
    }
    const std::uint16_t controlWord = kX87ExtendedNearestMasked;
    const std::uint32_t mxcsr = kMxcsrNearestMasked;
    asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(controlWord), "m"(mxcsr) : "memory");
}

TFpEnvironmentScope::~TFpEnvironmentScope() {
    // The caller had no x87 flag raised (the usual case): clearing the flags
    // our arithmetic raised restores its status exactly, at a fraction of the
    // cost of reloading the whole environment.
    if (savedWhole_)
        fesetenv(&whole_);
    else
        asm volatile("fnclex" : : : "memory");
    asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(controlWord_), "m"(mxcsr_) : "memory");
}

#else

// The whole environment, flags included, saved and put back through <cfenv>.
TFpEnvironmentScope::TFpEnvironmentScope() noexcept {
    fegetenv(&whole_);
    fesetround(FE_TONEAREST);
}

TFpEnvironmentScope::~TFpEnvironmentScope() {
    fesetenv(&whole_);
}

#endif

} // namespace kalvera
