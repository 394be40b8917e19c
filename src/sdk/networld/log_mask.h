#pragma once
// Makes text from outside safe for the log and for error texts: hides secrets (bearer tokens,
// anything shaped like a JWT, the values of token members of JSON bodies, any secret the caller
// names), removes credentials written into addresses ("http://user:pw@host" -> "http://host"),
// and cuts long server texts. Every scan is a single pass without recursion, so a text of any
// size (a 1 MB token, say) costs linear time and constant stack.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zunbo {

class LogMask {
 public:
  /// What a hidden secret is replaced with.
  static constexpr const char* kMask = "***";
  /// How much of a server's text goes into a log line or an error text.
  static constexpr std::size_t kMaxServerText = 512;

  /// The text with every JWT-shaped run, every value of an "accessToken", "token" or
  /// "purchaseToken" member and every occurrence of the given secrets replaced by kMask, and the
  /// user-info of every address removed. An unterminated token value is hidden to the end.
  [[nodiscard]] static std::string Mask(std::string text, const std::vector<std::string>& secrets = {});
  /// The text with the "user:password@" part of every "scheme://" address removed.
  [[nodiscard]] static std::string WithoutUserInfo(std::string_view text);
  /// The first `max` bytes (never ending inside a UTF-8 sequence) followed by
  /// "... (cut, N bytes)" when the text is longer; the text itself otherwise.
  [[nodiscard]] static std::string Cut(std::string_view text, std::size_t max = kMaxServerText);
  /// Mask() then Cut(): a server's text as it may appear in a log line.
  [[nodiscard]] static std::string ForLog(std::string text, const std::vector<std::string>& secrets = {});
};

}  // namespace zunbo
