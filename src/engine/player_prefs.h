#pragma once
// The key-value preference store: typed values (int, float, string) kept in memory and
// written to "prefs.json" in the data folder on Save(). Main thread only.
#include <string>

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
  /// The string under the key; the default when absent or of another type.
  [[nodiscard]] static std::string GetString(const std::string& key,
                                             const std::string& default_value = "");
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  /// Removes every key from memory; the file follows on the next Save().
  static void DeleteAll();
  /// Writes every value to the file, atomically; false (and an error log) when it fails.
  static bool Save();
  /// Drops the values in memory and reads the file again.
  static void Reload();
};

}  // namespace engine
