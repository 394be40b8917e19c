/*
 * Stores the player's local save as a map of strings, kept in memory and persisted as one
 * encrypted PlayerPrefs entry. Reads and writes go through datas(), which loads the entry on first
 * use and again when the data folder's generation changes. Saving turns the map into JSON,
 * encrypts it with AES-CBC and encodes it as Base64; loading runs the same steps backwards. The
 * key is looked up once and cached, and changing it drops the map so that the next access decrypts
 * the entry again.
 */
#include "sdk/modules/data_save.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/crypto.h"
#include "engine/data_dir.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "sdk/modules/zunbo_config.h"

#ifndef ZUNBO_DEFAULT_SAVE_KEY
// A build may define its own value. Saves written under the previous default cannot be read with
// the new one.
#define ZUNBO_DEFAULT_SAVE_KEY "LanewarZunbo2024"
#endif

namespace zunbo {
namespace {

// sizeof counts the terminating NUL, hence the subtraction: 17 bytes minus 1 gives 16.
static_assert(sizeof(ZUNBO_DEFAULT_SAVE_KEY) - 1 == DataSave::kKeyLength,
              "ZUNBO_DEFAULT_SAVE_KEY must be 16 ASCII characters");

// CBC needs an IV of one AES block, which is 16 bytes.
constexpr std::size_t kIvLength = 16;

struct SaveState {
  DataSave::Map map;
  bool loaded = false;
  std::uint64_t generation = 0;  // data folder the map was loaded from

  // Set by SetKey after validation; outranks every other key source.
  std::optional<std::string> explicitKey;
  // True while key and keySource hold the outcome of the last lookup; clearing it makes Key()
  // search again.
  bool keyResolved = false;
  std::string key;
  std::string keySource;
};

SaveState& State() {
  static SaveState state;
  return state;
}

// Forgets the memory copy only. The stored entry stays, and the next datas() call reads it back.
void DropMap() {
  auto& s = State();
  s.map.clear();
  s.loaded = false;
}

// Decodes the stored JSON object; scalar members that are not strings keep their text form.
engine::Result<DataSave::Map> ParseMap(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value, tested below, instead of a
  // throw.
  engine::Json json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return engine::Result<DataSave::Map>::Fail("the decrypted save is not JSON");
  if (!json.is_object()) return engine::Result<DataSave::Map>::Fail("the decrypted save is not a JSON object");
  DataSave::Map map;
  for (auto& [name, value] : json.items()) {
    // The number 5 becomes "5" and true becomes "true"; a null member is skipped, while a nested
    // array or object fails the whole map.
    if (value.is_string()) map[name] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean()) map[name] = value.dump();
    else if (!value.is_null())
      return engine::Result<DataSave::Map>::Fail("the value of \"" + name + "\" is not a string");
  }
  return engine::Result<DataSave::Map>::Ok(std::move(map));
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The reference is to the shared map itself: edits made through it reach storage only with the
// next Save(), and a reload replaces its content.
DataSave::Map& DataSave::datas() {
  auto& s = State();
  if (!s.loaded || s.generation != engine::DataDir::Generation()) Load();
  return s.map;
}

// Tells whether the map has entries, so a stored save that is empty or unreadable gives false.
bool DataSave::IsFileExists() { return !datas().empty(); }

// The default serves absent keys only; a present value that is not an int throws.
int DataSave::GetInt(const std::string& key, int defaultValue) {
  auto& map = datas();
  auto it = map.find(key);
  if (it == map.end()) return defaultValue;
  std::string text = Trim(it->second);
  // std::from_chars accepts neither leading blanks nor a plus sign, so " +42 " is cut to "42"
  // first.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("DataSave: the value of \"" + key + "\" is outside the int range");
  // Parsing stops at the first non-digit, so "12a" leaves ptr before the end and is rejected
  // rather than read as 12.
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument("DataSave: the value of \"" + key + "\" is not a decimal integer");
  return value;
}

void DataSave::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

std::string DataSave::GetString(const std::string& key, const std::string& defaultValue) {
  auto& map = datas();
  auto it = map.find(key);
  return it == map.end() ? defaultValue : it->second;
}

void DataSave::SetString(const std::string& key, const std::string& value) {
  // Checked up front because Save() replaces invalid bytes, which would make the stored text
  // differ from the map in memory.
  if (!engine::crypto::IsValidUtf8(key) || !engine::crypto::IsValidUtf8(value)) {
    engine::Log::Error("DataSave: key or value for \"" + (engine::crypto::IsValidUtf8(key) ? key : "?") +
                       "\" is not valid UTF-8; not stored");
    return;
  }
  // datas() loads the existing entries before the new one is added; Save() writes the whole map,
  // so they must be present.
  datas()[key] = value;
  Save();
}

bool DataSave::Save() {
  const std::string plain = engine::Json(datas()).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  auto encrypted = Encrypt(plain, Key());
  // On failure the previous entry is left untouched, while the change stays in memory.
  if (!encrypted.ok()) {
    engine::Log::Error("DataSave: cannot encrypt the save: " + encrypted.error());
    return false;
  }
  engine::PlayerPrefs::SetString(kPrefsKey, encrypted.value());
  return engine::PlayerPrefs::Save();
}

void DataSave::DeleteAll() {
  engine::PlayerPrefs::DeleteKey(kPrefsKey);
  engine::PlayerPrefs::Save();  // so the deletion outlives the run, like every save does
  auto& s = State();
  s.map.clear();
  // Marks the empty map as current, so the next access does not go back to storage. The text kept
  // under kUnreadablePrefsKey and the chosen key are not affected.
  s.loaded = true;
  s.generation = engine::DataDir::Generation();
}

void DataSave::Load() {
  auto& s = State();
  s.map.clear();
  // Set before reading, so an unreadable entry counts as loaded and is not decrypted and logged
  // again on every access.
  s.loaded = true;
  s.generation = engine::DataDir::Generation();
  // No entry is the normal first run: the map stays empty and nothing is logged.
  if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return;

  const std::string stored = engine::PlayerPrefs::GetString(kPrefsKey);
  auto plain = Decrypt(stored, Key());
  auto map = plain.ok() ? ParseMap(plain.value()) : engine::Result<Map>::Fail(plain.error());
  if (map.ok()) {
    s.map = std::move(map.value());
    return;
  }
  // Keep the first unreadable text: the next save replaces the entry, and the player's data
  // may still be recoverable (for example with the right key).
  const bool keepAside = !engine::PlayerPrefs::HasKey(kUnreadablePrefsKey);
  if (keepAside) engine::PlayerPrefs::SetString(kUnreadablePrefsKey, stored);
  engine::Log::Error("DataSave: cannot read the local save: " + map.error() + "; starting empty" +
                     (keepAside ? std::string(" (the old entry is kept as \"") + kUnreadablePrefsKey + "\")" : ""));
}

engine::Result<std::string> DataSave::Encrypt(const std::string& plainText, const std::string& key) {
  using R = engine::Result<std::string>;
  if (auto valid = ValidateKey(key); !valid.ok()) return R::Fail(valid.error());
  // A new IV for each call makes equal saves encrypt to different texts.
  const auto iv = engine::crypto::RandomBytes(kIvLength);
  auto cipher = engine::crypto::AesCbcEncrypt(engine::crypto::ToBytes(key), iv, engine::crypto::ToBytes(plainText));
  if (!cipher.ok()) return R::Fail(cipher.error());
  // The IV goes in front of the ciphertext because Decrypt needs the same one; the 16 leading
  // bytes are split off there.
  engine::crypto::Bytes stored = iv;
  stored.insert(stored.end(), cipher.value().begin(), cipher.value().end());
  return R::Ok(engine::crypto::Base64Encode(stored));
}

engine::Result<std::string> DataSave::Decrypt(const std::string& encryptedText, const std::string& key) {
  using R = engine::Result<std::string>;
  if (auto valid = ValidateKey(key); !valid.ok()) return R::Fail(valid.error());
  auto bytes = engine::crypto::Base64Decode(encryptedText);
  if (!bytes.ok()) return R::Fail("the stored text is not valid Base64: " + bytes.error());
  const auto& all = bytes.value();
  // Guards the iterator arithmetic below. Exactly 16 bytes pass with an empty ciphertext, which
  // AesCbcDecrypt then judges.
  if (all.size() < kIvLength) return R::Fail("the stored text is too short to hold an IV");
  const engine::crypto::Bytes iv(all.begin(), all.begin() + kIvLength);
  const engine::crypto::Bytes cipher(all.begin() + kIvLength, all.end());
  auto plain = engine::crypto::AesCbcDecrypt(engine::crypto::ToBytes(key), iv, cipher);
  if (!plain.ok()) return R::Fail("decryption failed (wrong key or damaged data): " + plain.error());
  std::string text = engine::crypto::ToString(plain.value());
  // A wrong key can produce bytes without a decryption error, so the text is tested here and again
  // as JSON in ParseMap.
  if (!engine::crypto::IsValidUtf8(text)) return R::Fail("the decrypted save is not UTF-8 text");
  return R::Ok(std::move(text));
}

engine::Result<bool> DataSave::ValidateKey(const std::string& key) {
  bool ascii = true;
  // The range runs from space to tilde, so each accepted character is one byte and size() equals
  // the character count.
  for (unsigned char c : key) ascii = ascii && c >= 0x20 && c <= 0x7e;
  if (!ascii || key.size() != kKeyLength) {
    return engine::Result<bool>::Fail("the save key must be exactly 16 printable ASCII characters (got " +
                                      std::to_string(key.size()) + " bytes" + (ascii ? "" : ", not all ASCII") +
                                      ")");
  }
  return engine::Result<bool>::Ok(true);
}

// A refused key changes nothing. An accepted one does not re-encrypt the stored entry: the next
// access tries to read it with the new key and starts empty if that fails.
engine::Result<bool> DataSave::SetKey(const std::string& key) {
  if (auto valid = ValidateKey(key); !valid.ok()) {
    engine::Log::Error("DataSave: save key refused: " + valid.error());
    return valid;
  }
  auto& s = State();
  s.explicitKey = key;
  s.keyResolved = false;
  DropMap();
  return engine::Result<bool>::Ok(true);
}

// Returns to the environment, configuration and default lookup, and drops the map because the key
// may now differ.
void DataSave::ClearKey() {
  auto& s = State();
  s.explicitKey.reset();
  s.keyResolved = false;
  DropMap();
}

// Key() is called for its side effect of filling keySource.
std::string DataSave::KeySource() {
  (void)Key();
  return State().keySource;
}

// The first usable source wins: explicit, environment, configuration, default. An invalid
// environment or configured key is logged and passed over. The result stays cached, so a later
// change to the environment goes unnoticed until the lookup is reset.
const std::string& DataSave::Key() {
  auto& s = State();
  if (s.keyResolved) return s.key;
  s.keyResolved = true;
  if (s.explicitKey) {
    s.key = *s.explicitKey;
    s.keySource = "explicit";
    return s.key;
  }
  // An empty variable counts as unset and is skipped without a log line.
  if (const char* env = std::getenv(kKeyEnvironmentVariable); env && *env) {
    if (auto valid = ValidateKey(env); valid.ok()) {
      s.key = env;
      s.keySource = "environment";
      return s.key;
    } else {
      engine::Log::Error(std::string("DataSave: ") + kKeyEnvironmentVariable + " ignored: " + valid.error());
    }
  }
  if (const std::string& configured = ZunboConfig::Instance().saveKey; !configured.empty()) {
    if (auto valid = ValidateKey(configured); valid.ok()) {
      s.key = configured;
      s.keySource = "config";
      return s.key;
    } else {
      engine::Log::Error("DataSave: the configured saveKey ignored: " + valid.error());
    }
  }
  s.key = ZUNBO_DEFAULT_SAVE_KEY;
  s.keySource = "default";
  return s.key;
}

// Clears the in-memory state only; what PlayerPrefs holds is still there for the next load.
void DataSave::ResetForTests() {
  auto& s = State();
  DropMap();
  s.explicitKey.reset();
  s.keyResolved = false;
  s.key.clear();
  s.keySource.clear();
}

}  // namespace zunbo
