/*
 * Maps each failure kind to a string literal, so the returned view never dangles; a value outside
 * the enumeration yields "ECalcError".
 */
#include "calc/failure.h"

namespace kalvera {

std::string_view FailureKindName(TFailureKind kind) {
    switch (kind) {
    case TFailureKind::ConvertError:
        return "EConvertError";
    case TFailureKind::ZeroDivide:
        return "EZeroDivide";
    case TFailureKind::InvalidOp:
        return "EInvalidOp";
    case TFailureKind::Overflow:
        return "EOverflow";
    }
    return "ECalcError";
}

} // namespace kalvera
