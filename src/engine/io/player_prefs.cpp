#include "engine/io/player_prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/base/json.h"
#include "engine/base/json_string.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/byte_size_setting.h"
#include "engine/io/data_dir.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kCorruptSuffix = ".corrupt";

struct PrefsState {
  Json values = Json::object();
  bool loaded = false;
  std::uint64_t generation = 0;  // DataDir generation the values were loaded for
  std::uint64_t writes = 0;
  std::filesystem::path unsynced_folder;  // where a write left its rename to the system
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

bool IsStorable(const Json& v) {
  if (v.is_string()) return true;
  // JSON integers parse as unsigned when positive; only the int range is a stored int.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  return v.is_number_float() && std::isfinite(static_cast<float>(v.get<double>()));
}

std::size_t& MaxBytesOverride() {
  static std::size_t bytes = 0;
  return bytes;
}

std::size_t MaxBytesFromEnvironment() {
  return ByteSizeSetting(PlayerPrefs::kMaxBytesEnvironmentVariable, PlayerPrefs::kDefaultMaxFileBytes, "PlayerPrefs");
}

// The n-th name for a copy kept aside: "prefs.json.corrupt", "prefs.json.corrupt.2", ...
std::filesystem::path AsideName(const std::filesystem::path& path, int n) {
  std::filesystem::path aside = path;
  aside += kCorruptSuffix;
  if (n > 1) aside += "." + std::to_string(n);
  return aside;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
  for (int n = 1;; ++n) {
    std::error_code ec;
    auto aside = AsideName(path, n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
  }
}

// Moves (or copies) an unusable file out of the way under a name no earlier copy holds, so
// the next Save() does not destroy what a person might still recover from it.
std::string SetAside(const std::filesystem::path& path, bool copy) {
  if (copy) {
    // A file still in use is met again at every start; one copy of each content is enough.
    const auto text = TextFile::Read(path);
    for (int n = 1; text.ok(); ++n) {
      std::error_code ec;
      const auto aside = AsideName(path, n);
      if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
      if (std::filesystem::file_size(aside, ec) != text.value().size()) continue;
      const auto kept = TextFile::Read(aside);
      if (kept.ok() && kept.value() == text.value()) return "already kept as " + aside.filename().string();
    }
  }
  const std::filesystem::path aside = FreeAsideName(path);
  std::error_code ec;
  if (copy) std::filesystem::copy_file(path, aside, ec);
  else std::filesystem::rename(path, aside, ec);
  return ec ? "could not be " + std::string(copy ? "copied" : "moved") + " aside (" + ec.message() + ")"
            : "kept as " + aside.filename().string();
}

Json LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return Json::object();
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > PlayerPrefs::MaxFileBytes()) {
    Log::Error("PlayerPrefs: " + path.string() + " holds " + std::to_string(size) + " bytes, more than the bound of " +
               std::to_string(PlayerPrefs::MaxFileBytes()) + "; " + SetAside(path, false) + ", starting empty");
    return Json::object();
  }
  auto text = TextFile::Read(path);
  if (!text.ok()) {
    Log::Error("PlayerPrefs: " + text.error() + "; " + SetAside(path, false) + ", starting empty");
    return Json::object();
  }
  Json parsed = Json::parse(text.value(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("PlayerPrefs: " + path.string() + " is not a JSON object; " + SetAside(path, false) +
               ", starting empty");
    return Json::object();
  }
  Json values = Json::object();
  std::string dropped;
  for (auto& [key, value] : parsed.items()) {
    if (IsStorable(value)) {
      values[key] = std::move(value);
    } else {
      dropped += (dropped.empty() ? "'" : ", '") + key + "'";
    }
  }
  if (!dropped.empty()) {
    // The rest of the file is in use; a copy keeps the dropped entries for whoever needs them.
    Log::Error("PlayerPrefs: ignoring " + dropped + " in " + path.string() +
               ": not an int, float or string in range; the file is " + SetAside(path, true));
  }
  return values;
}

std::filesystem::path FilePath() { return DataDir::Get() / kFileName; }

// The file's text, as values.dump(2) writes it: the strings (the large save among them) are
// written in runs; a text that is not UTF-8 goes through Json, which refuses it.
std::string FileText(const Json& values) {
  if (values.empty()) return "{}\n";
  std::size_t size = 4;
  for (auto it = values.begin(); it != values.end(); ++it) {
    size += it.key().size() + 10 + (it->is_string() ? it->get_ref<const std::string&>().size() : 24);
  }
  std::string text;
  text.reserve(size + size / 16);  // room for a few escapes
  text += "{\n";
  for (auto it = values.begin(); it != values.end(); ++it) {
    text += "  ";
    if (!JsonString::AppendQuoted(text, it.key())) return values.dump(2) + "\n";
    text += ": ";
    if (!it->is_string()) text += it->dump();
    else if (!JsonString::AppendQuoted(text, it->get_ref<const std::string&>())) return values.dump(2) + "\n";
    text += std::next(it) == values.end() ? "\n" : ",\n";
  }
  text += "}\n";
  return text;
}

// The values, read from the data folder on first use and again after the folder changed.
Json& Values() {
  auto& s = State();
  if (!s.loaded || s.generation != DataDir::Generation()) {
    s.generation = DataDir::Generation();
    s.values = LoadFile(FilePath());
    s.loaded = true;
  }
  return s.values;
}

const Json* Find(const std::string& key) {
  const Json& values = Values();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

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
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double wide = value;
  std::from_chars(text, end, wide);
  Values()[key] = wide;
}

float PlayerPrefs::GetFloat(const std::string& key, float default_value) {
  const Json* v = Find(key);
  return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : default_value;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetString(key, std::string(value)); }

void PlayerPrefs::SetString(const std::string& key, std::string&& value) {
  if (CheckUtf8(key, "key") && (crypto::IsValidUtf8(value) || CheckUtf8(value, "value for key '" + key + "'"))) {
    Values()[key] = std::move(value);
  }
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& default_value) {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : default_value;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { Values().erase(key); }

void PlayerPrefs::DeleteAll() { Values() = Json::object(); }

bool PlayerPrefs::Save() { return Flush().ok(); }

Result<bool> PlayerPrefs::Flush(TextFile::FolderSync folder) {
  const std::string text = FileText(Values());
  if (text.size() > MaxFileBytes()) {
    // Written, it would be kept aside unread at the next start and every value lost with it.
    const std::string error = "the values take " + std::to_string(text.size()) + " bytes, more than the bound of " +
                              std::to_string(MaxFileBytes());
    Log::Error("PlayerPrefs: save refused: " + error);
    return Result<bool>::Fail(error);
  }
  auto written = TextFile::WriteAtomically(FilePath(), text, folder);
  if (!written.ok()) {
    Log::Error("PlayerPrefs: save failed: " + written.error());
    return written;
  }
  ++State().writes;
  State().unsynced_folder = folder == TextFile::FolderSync::Later ? DataDir::Get() : std::filesystem::path();
  return written;
}

Result<bool> PlayerPrefs::SyncFolder() {
  auto& s = State();
  if (s.unsynced_folder.empty()) return Result<bool>::Ok(true);
  auto synced = TextFile::SyncFolder(s.unsynced_folder);
  if (!synced.ok()) {
    Log::Error("PlayerPrefs: " + synced.error());
    return synced;
  }
  s.unsynced_folder.clear();
  return synced;
}

void PlayerPrefs::Reload() {
  State().loaded = false;
  Values();
}

std::size_t PlayerPrefs::MaxFileBytes() {
  static const std::size_t from_environment = MaxBytesFromEnvironment();
  return MaxBytesOverride() ? MaxBytesOverride() : from_environment;
}

std::uint64_t PlayerPrefs::Writes() { return State().writes; }

void PlayerPrefs::SetMaxFileBytes(std::size_t bytes) { MaxBytesOverride() = bytes; }

bool PlayerPrefs::IsString(const std::string& key) {
  const Json* v = Find(key);
  return v && v->is_string();
}

std::string PlayerPrefs::GetJsonText(const std::string& key) {
  const Json* v = Find(key);
  return v ? v->dump() : std::string();
}

std::vector<std::string> PlayerPrefs::KeptAsideFiles() {
  // In the order they were made: the plain name first, then by number.
  std::vector<std::pair<int, std::string>> found;
  const std::string base = std::string(kFileName) + kCorruptSuffix;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir::Get(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name == base) {
      found.emplace_back(1, name);
      continue;
    }
    if (name.rfind(base + ".", 0) != 0) continue;
    const std::string digits = name.substr(base.size() + 1);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error == std::errc() && end == digits.data() + digits.size() && n > 1) found.emplace_back(n, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& [n, name] : found) names.push_back(std::move(name));
  return names;
}

}  // namespace engine
