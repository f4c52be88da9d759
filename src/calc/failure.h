// Failure kinds of one calculation request.
//
// A calculation either completes or ends with one of these errors. Each kind
// carries the message the user sees; the window shows it in its failure box,
// the batch tool writes it to its table. Arithmetic faults share the base
// EMathError, so a caller can tell "bad text" from "bad arithmetic".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvera {

enum class TFailureKind {
    ConvertError, // a field's text is no number of the required form
    ZeroDivide,   // a finite non-zero number divided by zero
    InvalidOp,    // 0 / 0, or a comparison with a NaN operand
    Overflow,     // a result too large for a 32-bit float when stored
};

// "EConvertError", "EZeroDivide", ... : the kind's name as the user's tools show it.
std::string_view FailureKindName(TFailureKind kind);

class ECalcError : public std::runtime_error {
  public:
    TFailureKind Kind() const noexcept { return kind_; }
    // The whole message; what() ends at the first NUL, which a field's text
    // quoted in the message may hold.
    const std::string &Message() const noexcept { return message_; }

  protected:
    ECalcError(TFailureKind kind, const std::string &message)
        : std::runtime_error(message), kind_(kind), message_(message) {}

  private:
    TFailureKind kind_;
    std::string message_;
};

class EConvertError : public ECalcError {
  public:
    explicit EConvertError(const std::string &message)
        : ECalcError(TFailureKind::ConvertError, message) {}
};

class EMathError : public ECalcError {
  protected:
    using ECalcError::ECalcError;
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError(TFailureKind::ZeroDivide, "Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError(TFailureKind::InvalidOp, "Invalid floating point operation") {}
};

class EOverflow : public EMathError {
  public:
    EOverflow() : EMathError(TFailureKind::Overflow, "Floating point overflow") {}
};

} // namespace kalvera
