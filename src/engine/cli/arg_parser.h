#pragma once
// A command line read against a table of options: flags, texts, whole numbers, decimals, choices
// and FIRST-LAST ranges, every number converted whole (no wrap, no "12abc", no "+5") and checked
// against its bounds. A refusal is one line naming the option and what it takes, e.g.
//   --age needs a whole number from 1 to 5, not "6"
// so a program prints it after its name and exits with its usage status.
#include <charconv>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class ArgParser {
 public:
  /// What an option takes.
  enum class Kind {
    Flag,     ///< nothing; "--name=value" is refused
    Text,     ///< any text (not empty), optionally checked
    Integer,  ///< a whole number within bounds
    Real,     ///< a finite decimal within bounds
    Choice,   ///< one of a list of names
    Range,    ///< "FIRST-LAST", two whole numbers within bounds, FIRST <= LAST
  };

  /// Reads and stores a value; empty when taken, else what the value must be ("a whole number
  /// from 1 to 5"), which the refusal quotes.
  using Apply = std::function<std::string(const std::string& value)>;

  /// One row of the table.
  struct Option {
    std::string name;   ///< "--age"
    std::string alias;  ///< another spelling ("-h"); empty for none
    std::string param;  ///< the value's name in the help ("A"); empty for a flag
    std::string help;   ///< lines after the first are indented to the help column
    Kind kind = Kind::Flag;
    Apply apply;
  };

  /// `program` names the program in the hint after an unknown option.
  explicit ArgParser(std::string program) : program_(std::move(program)) {}

  /// An option without a value that sets `target`.
  ArgParser& Flag(std::string name, std::string help, bool& target);
  /// An option taking any text but the empty one.
  ArgParser& Text(std::string name, std::string param, std::string help, std::string& target);
  /// An option taking a text that `accept` checks and stores; a false answer refuses it with
  /// "NAME needs `need`, not "VALUE"".
  ArgParser& Text(std::string name, std::string param, std::string help, std::string need,
                  std::function<bool(const std::string&)> accept);
  /// An option taking a whole number from `min` to `max`.
  template <class T>
  ArgParser& Integer(std::string name, std::string param, std::string help, T& target, T min, T max) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    const std::string need = IntegerNeed(min, max);
    return Add({std::move(name),
                {},
                std::move(param),
                std::move(help),
                Kind::Integer,
                [&target, min, max, need](const std::string& value) {
                  const std::optional<T> number = ToInteger<T>(value);
                  if (!number || *number < min || *number > max) return need;
                  target = *number;
                  return std::string();
                }});
  }
  /// An option taking a finite decimal from `min` to `max`.
  ArgParser& Real(std::string name, std::string param, std::string help, double& target, double min, double max);
  /// An option taking one of `names` (exact spelling); `choose` gets the index of the one given.
  ArgParser& Choice(std::string name, std::string param, std::string help, std::vector<std::string> names,
                    std::function<void(std::size_t)> choose);
  /// An option taking "FIRST-LAST": two whole numbers from `min` to `max`, FIRST <= LAST.
  template <class T>
  ArgParser& Range(std::string name, std::string param, std::string help, T& first, T& last, T min, T max) {
    static_assert(std::is_unsigned_v<T>, "the dash between the ends leaves no room for a sign");
    const std::string need = "FIRST-LAST, two whole numbers" + Bounds(min, max);
    return Add({std::move(name),
                {},
                std::move(param),
                std::move(help),
                Kind::Range,
                [&first, &last, min, max, need](const std::string& value) {
                  const std::size_t dash = value.find('-');
                  if (dash == std::string::npos) return need;
                  const std::optional<T> a = ToInteger<T>(std::string_view(value).substr(0, dash));
                  const std::optional<T> b = ToInteger<T>(std::string_view(value).substr(dash + 1));
                  if (!a || !b || *a < min || *b < min || *a > max || *b > max) return need;
                  if (*a > *b) return std::string("FIRST <= LAST");
                  first = *a;
                  last = *b;
                  return std::string();
                }});
  }
  /// Another spelling of the option added last.
  ArgParser& Alias(std::string alias);

  /// Reads the arguments (without the program name) and returns those after the options: with
  /// `operands` every argument from the first that is not an option on (or after "--"), without
  /// them an operand is refused. A value follows its option ("--age 3") or is joined by "="
  /// ("--age=3"). Fails with one line on an unknown option, a missing or refused value or a
  /// value given to a flag; later repeats of an option win.
  [[nodiscard]] Result<std::vector<std::string>> Parse(const std::vector<std::string>& args, bool operands = false);
  /// Whether the last `Parse` met the option (by its name).
  [[nodiscard]] bool Given(std::string_view name) const { return given_.count(std::string(name)) > 0; }
  /// The options' help, one per line in table order: "  NAME PARAM" padded to `column`, then the
  /// help (its further lines indented to the column). A column of 0 puts each help on the line
  /// below its option, indented by six.
  [[nodiscard]] std::string Help(std::size_t column) const;
  /// The options in table order.
  [[nodiscard]] const std::vector<Option>& options() const { return options_; }

  /// The refusal of a value: "NAME needs NEED, not "VALUE"".
  [[nodiscard]] static std::string Refusal(std::string_view name, std::string_view need, std::string_view value);
  /// The whole text as a decimal number of type T; nothing when it is empty, has anything else
  /// (sign '+', spaces, a trailing "abc") or does not fit T.
  template <class T>
  [[nodiscard]] static std::optional<T> ToInteger(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  /// The whole text as a finite decimal ("0.02", "1e3"); nothing otherwise.
  [[nodiscard]] static std::optional<double> ToReal(std::string_view text);
  /// "a whole number from MIN to MAX", or just "a whole number" when the bounds are those of T.
  template <class T>
  [[nodiscard]] static std::string IntegerNeed(T min, T max) {
    return "a whole number" + Bounds(min, max);
  }

 private:
  template <class T>
  static std::string Bounds(T min, T max) {
    if (min == std::numeric_limits<T>::min() && max == std::numeric_limits<T>::max()) return {};
    return " from " + std::to_string(min) + " to " + std::to_string(max);
  }
  ArgParser& Add(Option option);
  [[nodiscard]] const Option* Find(std::string_view name) const;
  [[nodiscard]] std::string Hint() const;

  std::string program_;
  std::vector<Option> options_;
  std::set<std::string> given_;
};

}  // namespace engine
