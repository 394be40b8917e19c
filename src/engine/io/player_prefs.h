#pragma once
// The key-value preference store: typed values (int, float, string) kept in memory and
// written to "prefs.json" in the data folder on Save(). Main thread only.
//
// A file that cannot be used (unreadable, not a JSON object, larger than MaxFileBytes(), or
// holding entries of another type) is kept under a name of its own ("prefs.json.corrupt",
// then "prefs.json.corrupt.2", ...), so no earlier copy is ever overwritten.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/io/text_file.h"

namespace engine {

class PlayerPrefs {
 public:
  /// Stores an int under the key, replacing any value of any type.
  static void SetInt(const std::string& key, int value);
  /// The int under the key; the default when absent or of another type.
  [[nodiscard]] static int GetInt(const std::string& key, int default_value = 0);
  /// Stores a float; a NaN or infinite value is refused with an error log.
  static void SetFloat(const std::string& key, float value);
  /// The float under the key; the default when absent or of another type.
  [[nodiscard]] static float GetFloat(const std::string& key, float default_value = 0.0f);
  /// Stores a string; a key or value that is not valid UTF-8 is refused with an error log.
  static void SetString(const std::string& key, const std::string& value);
  /// SetString that takes the value over instead of copying it (a large text).
  static void SetString(const std::string& key, std::string&& value);
  /// The string under the key; the default when absent or of another type.
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& default_value = "");
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  /// Removes every key from memory; the file follows on the next Save().
  static void DeleteAll();
  /// Writes every value to the file, atomically; false (and an error log) when it fails.
  static bool Save();
  /// Save() with the reason of a failure. With FolderSync::Later the rename is left to reach
  /// the disk with the system's next flush or SyncFolder() (the file is never torn either way).
  static Result<bool> Flush(TextFile::FolderSync folder = TextFile::FolderSync::Now);
  /// Flushes the data folder when a write left its rename to the system; Ok when none did.
  static Result<bool> SyncFolder();
  /// Drops the values in memory and reads the file again.
  static void Reload();

  /// Environment variable holding the size bound of the file in bytes (a whole number from
  /// 1024 to 1 GiB; anything else is refused with an error log and the default is used).
  static constexpr const char* kMaxBytesEnvironmentVariable = "LANEWAR_PREFS_MAX_BYTES";
  static constexpr std::size_t kDefaultMaxFileBytes = 8u << 20;
  /// The largest file read or written: a larger file is kept aside and the store starts
  /// empty; a Save() that would write more fails.
  [[nodiscard]] static std::size_t MaxFileBytes();
  /// Replaces the bound (tests and tools); 0 returns to the environment or the default.
  static void SetMaxFileBytes(std::size_t bytes);
  /// True when the key holds a string (false when absent or of another type).
  [[nodiscard]] static bool IsString(const std::string& key);
  /// The value under the key as JSON text ("12", "\"text\""); empty when absent.
  [[nodiscard]] static std::string GetJsonText(const std::string& key);
  /// How many times the file was written by this process (each Save() that reached the disk).
  [[nodiscard]] static std::uint64_t Writes();
  /// Names of the files in the data folder that hold copies of the file kept aside.
  [[nodiscard]] static std::vector<std::string> KeptAsideFiles();
};

}  // namespace engine
