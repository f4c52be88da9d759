// Why a calculation stopped, in Russian, for the user who cannot read the
// window's own English message: one explanation per failure kind.
//
//   FailureReason(TFailureKind::ZeroDivide) -> "Деление на ноль при расчете."
#pragma once

#include "calc/failure.h"

#include <string_view>

namespace kalvera {

std::string_view FailureReason(TFailureKind kind);

} // namespace kalvera
