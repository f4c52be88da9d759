// The hardware floating-point unit for the two steps of the calculation that
// still use it: the cosine's double-double arithmetic, which needs round to
// nearest without flush-to-zero, and the section modulus's conversion of a
// 128-bit integer to float, which rounds in the current mode. Everything
// else is software (calc/extended_number.h) and touches no FP register.
//
// A scope sets round to nearest with every exception masked and no
// flush-to-zero: on x86-64 through MXCSR alone (the program's floating-point
// code is SSE; nothing of it runs on the x87 unit), elsewhere through
// <cfenv>. On leaving, normally or by an exception, the caller's environment
// is put back exactly, its flags included, so the inexact and denormal flags
// that the cosine raises never leak out.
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
#if defined(__x86_64__)
    // Control bits and exception flags alike: reloading it restores both.
    std::uint32_t mxcsr_ = 0;
#else
    fenv_t whole_{};
#endif
};

} // namespace kalvera
