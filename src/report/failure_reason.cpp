#include "report/failure_reason.h"

namespace kalvera {

std::string_view FailureReason(TFailureKind kind) {
    switch (kind) {
    case TFailureKind::ConvertError:
        return "Текст поля не является числом.";
    case TFailureKind::ZeroDivide:
        return "Деление на ноль при расчете.";
    case TFailureKind::InvalidOp:
        return "Недопустимая операция при расчете (например, оба пролета равны нулю).";
    case TFailureKind::Overflow:
        return "Значение выходит за пределы диапазона чисел с плавающей точкой.";
    }
    return {};
}

} // namespace kalvera
