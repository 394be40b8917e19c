#pragma once
// Numbered placeholders in scene texts: "{0}", "{1}", ... replaced by arguments.
#include <span>
#include <string>

namespace game {

struct TextFormat {
  TextFormat() = delete;

  /// `format` with every "{i}" replaced by `args[i]`; a placeholder without an argument, or any
  /// other brace, stays as written.
  [[nodiscard]] static std::string Format(const std::string& format, std::span<const std::string> args);
};

}  // namespace game
