/*
 * Options are declared by chained calls, each stored with a closure that takes the value's text
 * and returns an empty string on success or a description of what it needs. Parse matches each
 * argument to an option, finds its value and runs the closure, turning a description into a
 * failure. Targets are captured by reference, so they must still exist when Parse runs. Options
 * applied before a failure keep their effect.
 */
#include "engine/cli/arg_parser.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

/// A bound as people write it: "0.005", "86400".
std::string Show(double value) {
  std::ostringstream text;
  // Default stream precision shows six significant digits, so a bound of 1234567 would read
  // 1.23457e+06.
  text << value;
  return text.str();
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

ArgParser& ArgParser::Add(Option option) {
  options_.push_back(std::move(option));
  return *this;
}

ArgParser& ArgParser::Flag(std::string name, std::string help, bool& target) {
  return Add({std::move(name), {}, {}, std::move(help), Kind::Flag, [&target](const std::string&) {
                target = true;
                return std::string();
              }});
}

ArgParser& ArgParser::Text(std::string name, std::string param, std::string help, std::string& target) {
  return Text(std::move(name), std::move(param), std::move(help), "a value", [&target](const std::string& value) {
    target = value;
    return true;
  });
}

ArgParser& ArgParser::Text(std::string name, std::string param, std::string help, std::string need,
                           std::function<bool(const std::string&)> accept) {
  return Add({std::move(name),
              {},
              std::move(param),
              std::move(help),
              Kind::Text,
              [need = std::move(need), accept = std::move(accept)](const std::string& value) {
                // An empty value is refused before accept sees it. The need text must not be empty
                // itself, since that would count as success.
                return !value.empty() && accept(value) ? std::string() : need;
              }});
}

ArgParser& ArgParser::Real(std::string name, std::string param, std::string help, double& target, double min,
                           double max) {
  const std::string need = "a number from " + Show(min) + " to " + Show(max);
  return Add({std::move(name),
              {},
              std::move(param),
              std::move(help),
              Kind::Real,
              [&target, min, max, need](const std::string& value) {
                const std::optional<double> number = ToReal(value);
                // Both bounds are allowed, and a refused number leaves the target as it was.
                if (!number || !(*number >= min && *number <= max)) return std::string(need);
                target = *number;
                return std::string();
              }});
}

ArgParser& ArgParser::Choice(std::string name, std::string param, std::string help, std::vector<std::string> names,
                             std::function<void(std::size_t)> choose) {
  const std::string need = "one of " + Join(names);
  return Add({std::move(name),
              {},
              std::move(param),
              std::move(help),
              Kind::Choice,
              [names = std::move(names), choose = std::move(choose), need](const std::string& value) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                  if (names[i] == value) {
                    // The callback gets the position in the list: with "low, high", the value
                    // "high" passes 1. The match is exact, including case.
                    choose(i);
                    return std::string();
                  }
                }
                return std::string(need);
              }});
}

ArgParser& ArgParser::Alias(std::string alias) {
  // Goes to the option declared last, so it must directly follow that declaration; a second alias
  // replaces the first.
  if (!options_.empty()) options_.back().alias = std::move(alias);
  return *this;
}

const ArgParser::Option* ArgParser::Find(std::string_view name) const {
  for (const Option& option : options_) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

std::string ArgParser::Hint() const { return Find("--help") ? " (see \"" + program_ + " --help\")" : std::string(); }

Result<std::vector<std::string>> ArgParser::Parse(const std::vector<std::string>& args, bool operands) {
  using R = Result<std::vector<std::string>>;
  given_.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool ends = arg == "--";
    // The options end at the first word without a dash, at a lone "-" or at an empty argument,
    // which all stay among the operands; "--" ends them too but is dropped. Anything after that
    // point is an operand, even if it starts with a dash.
    if (ends || arg.size() < 2 || arg[0] != '-') {
      const std::size_t first = ends ? i + 1 : i;
      if (!operands && first < args.size()) return R::Fail("unexpected argument \"" + args[first] + "\"" + Hint());
      return R::Ok({args.begin() + static_cast<std::ptrdiff_t>(first), args.end()});
    }
    // Only the double-dash form splits, at its first "=": "--a=b=c" gives the name "--a" and the
    // value "b=c", while "-a=b" is looked up whole.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) return R::Fail("unknown option \"" + name + "\"" + Hint());
    std::string value;
    if (option->kind == Kind::Flag) {
      if (equals != std::string::npos) return R::Fail(option->name + " takes no value, not \"" + arg + "\"");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so a negative number such as "-5" works
      // as a value.
      value = args[++i];
    } else {
      return R::Fail(option->name + " needs a value");
    }
    if (std::string need = option->apply(value); !need.empty()) return R::Fail(Refusal(option->name, need, value));
    // Stores the main name even when the alias was typed.
    given_.insert(option->name);
  }
  return R::Ok({});
}

std::string ArgParser::Help(std::size_t column) const {
  const std::size_t indent = column == 0 ? 6 : column;
  std::string text;
  for (const Option& option : options_) {
    std::string lead = "  " + option.name + (option.param.empty() ? "" : " " + option.param);
    // At least two spaces must part the option from its help. With column 20, "  --rate N" is 10
    // long and gets 10 more spaces, while a lead of 19 pushes the help to the next line.
    if (column == 0 || lead.size() + 2 > column) {
      text += lead + "\n" + std::string(indent, ' ');
    } else {
      text += lead + std::string(column - lead.size(), ' ');
    }
    for (const char c : option.help) {
      text += c;
      if (c == '\n') text += std::string(indent, ' ');
    }
    text += "\n";
  }
  return text;
}

std::string ArgParser::Refusal(std::string_view name, std::string_view need, std::string_view value) {
  return std::string(name) + " needs " + std::string(need) + ", not \"" + std::string(value) + "\"";
}

std::optional<double> ArgParser::ToReal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "5s" fails although a 5 is read. The finite test is needed
  // because from_chars also accepts "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace engine
