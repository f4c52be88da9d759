// Runs the calculation in a known floating-point environment and hands the
// caller's environment back untouched.
//
// Inside a scope: x87 control word 0x037F (64-bit precision, round to
// nearest, every exception masked) and MXCSR 0x1F80 (round to nearest,
// masked, no flush-to-zero). On leaving, normally or by an exception, the
// caller's control words and exception flags are restored exactly, so the
// inexact and overflow flags our arithmetic raises never leak out.
#pragma once

#include <fenv.h>

namespace kalvera {

class TFpEnvironmentScope {
  public:
    TFpEnvironmentScope() noexcept;
    ~TFpEnvironmentScope();
    TFpEnvironmentScope(const TFpEnvironmentScope &) = delete;
    TFpEnvironmentScope &operator=(const TFpEnvironmentScope &) = delete;

  private:
    fenv_t saved_;
};

} // namespace kalvera
