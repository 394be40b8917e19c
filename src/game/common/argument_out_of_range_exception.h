#pragma once
// The error raised when a caller passes an argument outside the range a routine accepts.
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

/// An argument was outside its accepted range; `what()` is the message, `ParamName()` the argument.
class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  ArgumentOutOfRangeException(std::string paramName, const std::string& message)
      : std::out_of_range(message), _paramName(std::move(paramName)) {}

  /// Name of the offending argument.
  [[nodiscard]] const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

}  // namespace game
