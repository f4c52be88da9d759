// std::bit_cast where the standard library has it, the compiler's builtin
// where it does not yet (the libc++ of Debian's emscripten), so the core
// builds the same for every target.
//   BitCast<std::uint32_t>(1.0f) -> 0x3F800000
#pragma once

#include <bit>

namespace kalvera {

template <class To, class From> constexpr To BitCast(const From &from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace kalvera
