// The x87 unit as a reference for the software extended number, where one
// exists: on x86-64, long double is the x87 80-bit format and converts to and
// from Extended field by field. The tests and tools that compare both sides
// include this; the calculation never does, and never touches the x87 unit.
#pragma once

#include "calc/extended_number.h"

#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64
#define KALVERA_HAS_X87 1

#include <cstdint>
#include <cstring>
#include <fenv.h>

namespace kalvera {

// The x87 unit as the comparisons need it, whatever the caller left:
// 64-bit precision, round to nearest, every exception masked (control word
// 0x037F), and SSE to nearest and masked (MXCSR 0x1F80) for the C library's
// long double routines (strtold, cosl). The caller's environment, flags
// included, is put back whole on leaving.
class TX87EnvironmentScope {
  public:
    TX87EnvironmentScope() noexcept {
        fegetenv(&saved_);
        const std::uint16_t controlWord = 0x037F;
        const std::uint32_t mxcsr = 0x1F80;
        asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(controlWord), "m"(mxcsr) : "memory");
    }
    ~TX87EnvironmentScope() { fesetenv(&saved_); }
    TX87EnvironmentScope(const TX87EnvironmentScope &) = delete;
    TX87EnvironmentScope &operator=(const TX87EnvironmentScope &) = delete;

  private:
    fenv_t saved_{};
};

inline long double ToX87(Extended x) {
    long double value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    auto *bytes = reinterpret_cast<unsigned char *>(&value);
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signExponent, sizeof signExponent);
    return value;
}

inline Extended FromX87(long double value) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signExponent, bytes + sizeof significand, sizeof signExponent);
    return Extended::FromBits(signExponent, significand);
}

} // namespace kalvera

#else
#define KALVERA_HAS_X87 0
#endif
