// Runs the calculation in a known floating-point environment and hands the
// caller's environment back untouched.
//
// The extended arithmetic is software and needs no environment; the double
// arithmetic of the cosine needs round to nearest. On x86-64 a scope sets
// the x87 control word 0x037F (64-bit precision, round to nearest, every
// exception masked) for the tests and tools that compare with the x87 unit,
// and MXCSR 0x1F80 (round to nearest, masked, no flush-to-zero); elsewhere
// it sets round to nearest through <cfenv>. On leaving, normally or by an
// exception, the caller's control words and exception flags are restored
// exactly, so the inexact and overflow flags our arithmetic raises never
// leak out.
#pragma once

#include <cstdint>
#include <fenv.h>

#if defined(__x86_64__)
#define KALVERA_FP_ENVIRONMENT_X86 1
#else
#define KALVERA_FP_ENVIRONMENT_X86 0
#endif

namespace kalvera {

class TFpEnvironmentScope {
  public:
    TFpEnvironmentScope() noexcept;
    ~TFpEnvironmentScope();
    TFpEnvironmentScope(const TFpEnvironmentScope &) = delete;
    TFpEnvironmentScope &operator=(const TFpEnvironmentScope &) = delete;

  private:
#if KALVERA_FP_ENVIRONMENT_X86
    std::uint16_t controlWord_ = 0;
    std::uint16_t statusWord_ = 0;
    std::uint32_t mxcsr_ = 0;
    // The whole x87 environment, saved only when the caller had x87
    // exception flags raised: those can be put back only by reloading it.
    bool savedWhole_ = false;
#endif
    fenv_t whole_{};
};

} // namespace kalvera
