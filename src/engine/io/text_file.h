#pragma once
// Whole-file text reads and crash-safe whole-file replacement.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

class TextFile {
 public:
  /// The file's whole content; fails with the system's reason when it cannot be read.
  [[nodiscard]] static Result<std::string> Read(const std::filesystem::path& path);
  /// Replaces the file's content: writes a temporary file in the same folder, flushes it
  /// to disk and renames it over the target, so the file holds either the old or the new
  /// content even if the process dies mid-write. The value is always true on success.
  [[nodiscard]] static Result<bool> WriteAtomically(const std::filesystem::path& path,
                                                    std::string_view text);
};

}  // namespace engine
