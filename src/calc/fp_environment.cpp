#include "fp_environment.h"

#include <cstdint>

namespace kalvera {

namespace {

constexpr std::uint16_t kX87ExtendedNearestMasked = 0x037F;
constexpr std::uint32_t kMxcsrNearestMasked = 0x1F80;

} // namespace

TFpEnvironmentScope::TFpEnvironmentScope() noexcept {
    fegetenv(&saved_);
    const std::uint16_t controlWord = kX87ExtendedNearestMasked;
    const std::uint32_t mxcsr = kMxcsrNearestMasked;
    // fclex first: loading a control word that unmasks a pending exception
    // would trap; ours masks everything, but a clean slate costs nothing.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

TFpEnvironmentScope::~TFpEnvironmentScope() {
    fesetenv(&saved_);
}

} // namespace kalvera
