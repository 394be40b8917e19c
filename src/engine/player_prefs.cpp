/*
 * Stores ints, floats and strings by key in one JSON object held in memory and backed by a file in
 * the data folder. Every access goes through Values(), which loads the file on first use and again
 * once the folder's generation changes. Setters and deletes touch memory only; Save() is what
 * writes the file. Bad input is logged and left out, and getters fall back to the caller's
 * default.
 */
#include "engine/player_prefs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/crypto.h"
#include "engine/data_dir.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kCorruptSuffix = ".corrupt";

struct PrefsState {
  Json values = Json::object();
  bool loaded = false;
  std::uint64_t generation = 0;  // DataDir generation the values were loaded for
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// Decides which file entries survive loading. 2147483647 is kept, 2147483648 is not; booleans,
// nulls, arrays and objects are refused too.
bool IsStorable(const Json& v) {
  if (v.is_string()) return true;
  // JSON integers parse as unsigned when positive; only the int range is a stored int.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  // A number such as 1e39 is a finite double but beyond the float range, so it is refused.
  return v.is_number_float() && std::isfinite(static_cast<float>(v.get<double>()));
}

// Moves an unusable file out of the way, so the next Save() does not destroy what a
// person might still recover from it.
std::string SetAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  // Appends to the whole name without a separator, giving prefs.json.corrupt.
  aside += kCorruptSuffix;
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  return ec ? "could not be moved aside" : "kept as " + aside.filename().string();
}

Json LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // A file that does not exist is a normal first start and logs nothing. If the check itself
  // fails, the read below runs and reports the problem.
  if (!std::filesystem::exists(path, ec) && !ec) return Json::object();
  auto text = TextFile::Read(path);
  if (!text.ok()) {
    Log::Error("PlayerPrefs: " + text.error() + "; " + SetAside(path) + ", starting empty");
    return Json::object();
  }
  // With exceptions off, malformed text yields a discarded value, which the next test catches.
  Json parsed = Json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("PlayerPrefs: " + path.string() + " is not a JSON object; " + SetAside(path) +
               ", starting empty");
    return Json::object();
  }
  // Entries are copied one by one, so a bad one is dropped without losing the others.
  Json values = Json::object();
  for (auto& [key, value] : parsed.items()) {
    if (IsStorable(value)) {
      values[key] = std::move(value);
    } else {
      Log::Error("PlayerPrefs: ignoring key '" + key + "' in " + path.string() +
                 ": not an int, float or string in range");
    }
  }
  return values;
}

std::filesystem::path FilePath() { return DataDir::Get() / kFileName; }

// The values, read from the data folder on first use and again after the folder changed.
Json& Values() {
  auto& s = State();
  // Changes not saved before the folder changed are replaced by the new folder's values.
  if (!s.loaded || s.generation != DataDir::Generation()) {
    s.generation = DataDir::Generation();
    s.values = LoadFile(FilePath());
    s.loaded = true;
  }
  return s.values;
}

// The pointer leads into the live values, so use it before anything changes or reloads them. Null
// means the key is absent.
const Json* Find(const std::string& key) {
  const Json& values = Values();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

// The JSON library's dump() throws on invalid UTF-8 by default, so text is checked before it is
// stored rather than in Save().
bool CheckUtf8(const std::string& text, const std::string& what) {
  if (crypto::IsValidUtf8(text)) return true;
  Log::Error("PlayerPrefs: " + what + " is not valid UTF-8; not stored");
  return false;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (CheckUtf8(key, "key")) Values()[key] = value;
}

int PlayerPrefs::GetInt(const std::string& key, int default_value) {
  const Json* v = Find(key);
  // A value of another type gives the default; floats are not rounded to ints. The integer test
  // also covers the unsigned form that positive numbers take after parsing.
  return v && v->is_number_integer() ? v->get<int>() : default_value;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!CheckUtf8(key, "key")) return;
  if (!std::isfinite(value)) {
    Log::Error("PlayerPrefs: float for key '" + key + "' is not finite; not stored");
    return;
  }
  // Keep the float's shortest decimal form, so the file reads "0.1" and not the float's
  // widened double value; converting back to float gives the same float.
  char text[32];
  // to_chars writes no terminating zero, so the end pointer marks the text for from_chars. For
  // 0.1f, the text "0.1" is read back as the double 0.1 instead of 0.10000000149011612.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double wide = value;
  std::from_chars(text, end, wide);
  Values()[key] = wide;
}

float PlayerPrefs::GetFloat(const std::string& key, float default_value) {
  const Json* v = Find(key);
  // Whole floats keep their type through a save, since 1.0f is written as 1.0 and parsed as a
  // float again.
  return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : default_value;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  // The key is checked first, so it is valid text by the time the value's message quotes it.
  if (CheckUtf8(key, "key") && CheckUtf8(value, "value for key '" + key + "'")) {
    Values()[key] = value;
  }
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& default_value) {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : default_value;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { Values().erase(key); }

void PlayerPrefs::DeleteAll() { Values() = Json::object(); }

bool PlayerPrefs::Save() {
  // Values() runs before FilePath() is used, so after a folder change the text already holds the
  // new folder's values. A failed write leaves memory as it was, and the caller can try again.
  const std::string text = Values().dump(2) + "\n";
  const auto written = TextFile::WriteAtomically(FilePath(), text);
  if (!written.ok()) Log::Error("PlayerPrefs: save failed: " + written.error());
  return written.ok();
}

void PlayerPrefs::Reload() {
  // Forces a fresh read at once, dropping changes that were not saved.
  State().loaded = false;
  Values();
}

}  // namespace engine
