#pragma once
// JSON string literals written byte for byte as Json::dump() writes them (UTF-8 kept as it is,
// '"', '\\' and control characters escaped), in runs rather than byte by byte: for the large
// texts of the saves, where the library's serialiser is most of a write's cost.
#include <string>
#include <string_view>

namespace engine {

class JsonString {
 public:
  /// Appends `text` as a quoted JSON string; false (appending nothing) when it is not valid UTF-8,
  /// which the caller then writes through Json with its own handling.
  static bool AppendQuoted(std::string& out, std::string_view text);
};

}  // namespace engine
