// Runs the calculation in a known floating-point environment and hands the
// caller's environment back untouched.
//
// Inside a scope: x87 control word 0x037F (64-bit precision, round to
// nearest, every exception masked) and MXCSR 0x1F80 (round to nearest,
// masked, no flush-to-zero). On leaving, normally or by an exception, the
// caller's control words and exception flags are restored exactly, so the
// inexact and overflow flags our arithmetic raises never leak out.
#pragma once

#include <cstdint>
#include <fenv.h>

namespace kalvera {

class TFpEnvironmentScope {
  public:
    TFpEnvironmentScope() noexcept;
    ~TFpEnvironmentScope();
    TFpEnvironmentScope(const TFpEnvironmentScope &) = delete;
    TFpEnvironmentScope &operator=(const TFpEnvironmentScope &) = delete;

  private:
    std::uint16_t controlWord_ = 0;
    std::uint16_t statusWord_ = 0;
    std::uint32_t mxcsr_ = 0;
    // The whole x87 environment, saved only when the caller had x87
    // exception flags raised: those can be put back only by reloading it.
    bool savedWhole_ = false;
    fenv_t whole_{};
};

} // namespace kalvera
