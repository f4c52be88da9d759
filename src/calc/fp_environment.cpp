#include "calc/fp_environment.h"

namespace kalvera {

#if defined(__x86_64__)

namespace {

constexpr std::uint32_t kMxcsrNearestMasked = 0x1F80;

} // namespace

TFpEnvironmentScope::TFpEnvironmentScope() noexcept {
    const std::uint32_t mxcsr = kMxcsrNearestMasked;
    asm volatile("stmxcsr %0\n\tldmxcsr %1" : "=m"(mxcsr_) : "m"(mxcsr) : "memory");
}

TFpEnvironmentScope::~TFpEnvironmentScope() {
    asm volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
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
