#include "sdk/modules/save/data_save.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/async/task_awaiters.h"
#include "engine/base/json.h"
#include "engine/base/json_string.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/loop/main_loop.h"
#include "sdk/modules/config/zunbo_config.h"

#ifndef ZUNBO_DEFAULT_SAVE_KEY
#define ZUNBO_DEFAULT_SAVE_KEY "LanewarZunbo2024"
#endif

namespace zunbo {
namespace {

static_assert(sizeof(ZUNBO_DEFAULT_SAVE_KEY) - 1 == DataSave::kKeyLength,
              "ZUNBO_DEFAULT_SAVE_KEY must be 16 ASCII characters");

constexpr std::size_t kIvLength = 16;

struct SaveState {
  DataSave::Map map;
  bool loaded = false;
  std::uint64_t generation = 0;  // data folder the map was loaded from

  bool dirty = false;                              // the map holds changes not yet written
  bool writeWanted = false;                        // deferred: the end of the frame writes the pending changes
  int endOfFrameHook = 0;                          // the engine hook of deferred writing; 0 while writes are immediate
  std::vector<std::function<void()>> beforeWrite;  // run at the end of the frame, before its write
  std::uint64_t attempts = 0;                      // writes tried in this process
  std::uint64_t lastSuccess = 0;                   // the attempt number of the last write that succeeded
  std::uint64_t writes = 0;                        // writes that reached the preference file
  std::string lastWriteError;
  int batchDepth = 0;
  std::string batchError;  // a change refused inside the open batch
  std::string loadError;   // why the entry found at the last load could not be read

  std::optional<std::string> explicitKey;
  bool keyResolved = false;
  std::string key;
  std::string keySource;
  std::string keyError;  // why the configured key was refused; nothing is read or written then
};

SaveState& State() {
  static SaveState state;
  return state;
}

// Forgets unwritten changes (a new key, data folder or DeleteAll): whoever waits on them learns it.
void DiscardPending() {
  auto& s = State();
  s.dirty = false;
  s.writeWanted = false;
}

void DropMap() {
  auto& s = State();
  s.map.clear();
  s.loaded = false;
  DiscardPending();
  s.loadError.clear();
}

std::string KeptAsideName(int n) {
  return n == 1 ? std::string(DataSave::kUnreadablePrefsKey)
                : std::string(DataSave::kUnreadablePrefsKey) + "." + std::to_string(n);
}

// Decodes the stored JSON object; scalar members that are not strings keep their text form.
engine::Result<DataSave::Map> ParseMap(const std::string& text) {
  engine::Json json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return engine::Result<DataSave::Map>::Fail("the decrypted save is not JSON");
  if (!json.is_object()) return engine::Result<DataSave::Map>::Fail("the decrypted save is not a JSON object");
  DataSave::Map map;
  for (auto& [name, value] : json.items()) {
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

DataSave::Map& DataSave::datas() {
  auto& s = State();
  if (!s.loaded || s.generation != engine::DataDir::Generation()) {
    if (s.loaded && s.dirty) {
      engine::Log::Error("DataSave: the data folder changed before the last changes were written; they are lost");
    }
    Load();
  }
  return s.map;
}

bool DataSave::IsFileExists() { return !datas().empty(); }

int DataSave::GetInt(const std::string& key, int defaultValue) {
  auto& map = datas();
  auto it = map.find(key);
  if (it == map.end()) return defaultValue;
  std::string text = Trim(it->second);
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("DataSave: the value of \"" + key + "\" is outside the int range");
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument("DataSave: the value of \"" + key + "\" is not a decimal integer");
  return value;
}

bool DataSave::SetInt(const std::string& key, int value) { return SetString(key, std::to_string(value)); }

std::string DataSave::GetString(const std::string& key, const std::string& defaultValue) {
  auto& map = datas();
  auto it = map.find(key);
  return it == map.end() ? defaultValue : it->second;
}

bool DataSave::SetString(const std::string& key, const std::string& value) {
  auto& s = State();
  if (!engine::crypto::IsValidUtf8(key) || !engine::crypto::IsValidUtf8(value)) {
    const std::string error = "key or value for \"" + (engine::crypto::IsValidUtf8(key) ? key : "?") +
                              "\" is not valid UTF-8; not stored";
    engine::Log::Error("DataSave: " + error);
    if (s.batchDepth > 0 && s.batchError.empty()) s.batchError = error;
    return false;
  }
  auto& map = datas();
  const auto found = map.find(key);
  // Nothing changes (a pending change is still written); a new key is a change even when empty.
  if (found != map.end() && found->second == value && !s.dirty) return true;
  map[key] = value;
  s.dirty = true;
  if (s.endOfFrameHook) s.writeWanted = true;
  return s.batchDepth > 0 || s.endOfFrameHook || Save();
}

bool DataSave::Save() { return Flush().ok(); }

namespace {

// The compact JSON object of the map, as Json(map).dump() writes it; text that is not UTF-8 goes
// through Json, which replaces what it cannot write. Built in one buffer of the final size.
std::string MapText(const DataSave::Map& map) {
  std::size_t size = 2;
  for (const auto& [key, value] : map) size += key.size() + value.size() + 6;  // two quoted strings, ':' and ','
  std::string text;
  text.reserve(size + size / 16);  // room for a few escapes
  text += '{';
  for (const auto& [key, value] : map) {
    if (text.size() > 1) text += ',';
    const bool written = engine::JsonString::AppendQuoted(text, key) && (text += ':', true) &&
                         engine::JsonString::AppendQuoted(text, value);
    if (!written) return engine::Json(map).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  }
  text += '}';
  return text;
}

engine::Result<bool> WriteMap(const DataSave::Map& map, const std::string& key, engine::TextFile::FolderSync folder) {
  using R = engine::Result<bool>;
  auto encrypted = DataSave::Encrypt(MapText(map), key);
  if (!encrypted.ok()) {
    engine::Log::Error("DataSave: cannot encrypt the save: " + encrypted.error());
    return R::Fail("cannot encrypt the local save: " + encrypted.error());
  }
  // Base64 text is ASCII without a character to escape: stored as it is, without a copy.
  engine::PlayerPrefs::SetString(DataSave::kPrefsKey, std::move(encrypted.value()));
  if (auto written = engine::PlayerPrefs::Flush(folder); !written.ok()) {
    return R::Fail("the local save could not be written: " + written.error());
  }
  return R::Ok(true);
}

}  // namespace

engine::Result<bool> DataSave::Flush() { return WriteNow(engine::TextFile::FolderSync::Now); }

engine::Result<bool> DataSave::WriteNow(engine::TextFile::FolderSync folder) {
  auto& map = datas();
  auto& s = State();
  const std::uint64_t attempt = ++s.attempts;
  s.writeWanted = false;
  auto key = CheckKey();
  if (!key.ok()) engine::Log::Error("DataSave: the local save is not written: " + key.error());
  auto written = key.ok() ? WriteMap(map, Key(), folder) : key;
  if (!written.ok()) {
    s.lastWriteError = written.error();
    return written;
  }
  s.dirty = false;
  s.lastSuccess = attempt;
  s.lastWriteError.clear();
  ++s.writes;
  return written;
}

// The frame's one write of everything that changed in it. A write that failed is tried again
// with the next change or request, not every frame.
void DataSave::WriteAtEndOfFrame() {
  auto& s = State();
  // A task may ask for more (another change, a task for the next frame): it runs on the list it found.
  for (auto& task : std::exchange(s.beforeWrite, {})) {
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("DataSave: a task before the frame's write failed: ") + e.what());
    }
  }
  if (!s.dirty || !s.writeWanted) return;
  s.writeWanted = false;
  // Ordered, not flushed through the folder: the file is never torn, and the folder reaches the
  // disk with the system's next flush or at the next durable moment (FlushPending).
  (void)WriteNow(engine::TextFile::FolderSync::Later);
}

void DataSave::DeferWrites() {
  auto& s = State();
  if (s.endOfFrameHook) return;
  s.endOfFrameHook = engine::MainLoop::AddEndOfFrameHook(WriteAtEndOfFrame);
  s.writeWanted = s.dirty;
}

engine::Result<bool> DataSave::StopDeferring() {
  auto& s = State();
  if (s.endOfFrameHook) engine::MainLoop::RemoveEndOfFrameHook(s.endOfFrameHook);
  s.endOfFrameHook = 0;
  s.beforeWrite.clear();
  return FlushPending();
}

bool DataSave::RunBeforeFrameWrite(std::function<void()> task) {
  auto& s = State();
  if (!s.endOfFrameHook || !task) return false;
  s.beforeWrite.push_back(std::move(task));
  return true;
}

bool DataSave::DefersWrites() { return State().endOfFrameHook != 0; }

bool DataSave::IsDirty() { return State().dirty; }

engine::Result<bool> DataSave::FlushPending() {
  if (State().dirty) return Flush();
  auto synced = engine::PlayerPrefs::SyncFolder();  // the last frame's write, made durable
  if (!synced.ok()) return engine::Result<bool>::Fail("the local save could not be written: " + synced.error());
  return synced;
}

DataSave::WriteTicket DataSave::RequestWrite() {
  auto& s = State();
  const WriteTicket ticket{s.attempts, s.dirty};
  if (!s.dirty) return ticket;
  if (s.endOfFrameHook) s.writeWanted = true;
  else (void)Flush();
  return ticket;
}

bool DataSave::IsWritten(WriteTicket ticket) {
  const auto& s = State();
  return !ticket.pending || s.attempts > ticket.attempt || !s.dirty;
}

engine::Result<bool> DataSave::WriteOutcome(WriteTicket ticket) {
  using R = engine::Result<bool>;
  const auto& s = State();
  if (!ticket.pending || s.lastSuccess > ticket.attempt) return R::Ok(true);
  if (s.attempts > ticket.attempt) return R::Fail(s.lastWriteError);
  return R::Fail(s.dirty ? "the local save is not written yet" : "the changes were discarded before they were written");
}

engine::Task<engine::Result<bool>> DataSave::WhenWritten() {
  const WriteTicket ticket = RequestWrite();
  if (!IsWritten(ticket)) {
    auto written = engine::WaitUntilAsync([ticket] { return IsWritten(ticket); });
    co_await written;
  }
  co_return WriteOutcome(ticket);
}

const std::string& DataSave::LastWriteError() { return State().lastWriteError; }

std::uint64_t DataSave::Writes() { return State().writes; }

DataSave::Batch::Batch() { ++State().batchDepth; }

DataSave::Batch::~Batch() {
  if (!open_) return;
  // Nothing may leave a destructor: a write that throws is logged like any refused save.
  try {
    if (DefersWrites()) (void)Defer();
    else (void)Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DataSave: the batch could not be written: ") + e.what());
  }
}

bool DataSave::Batch::CloseOutermost(std::string& refused) {
  if (!open_) return false;
  open_ = false;
  auto& s = State();
  if (--s.batchDepth > 0) return false;
  refused = std::exchange(s.batchError, std::string());
  return true;
}

engine::Result<bool> DataSave::Batch::Defer() {
  using R = engine::Result<bool>;
  std::string refused;
  if (!CloseOutermost(refused)) return R::Ok(true);
  return refused.empty() ? R::Ok(true) : R::Fail(refused);
}

engine::Result<bool> DataSave::Batch::Commit() {
  using R = engine::Result<bool>;
  std::string refused;
  if (!CloseOutermost(refused)) return R::Ok(true);
  auto written = State().dirty ? Flush() : R::Ok(true);
  if (!written.ok()) return written;
  return refused.empty() ? written : R::Fail(refused);
}

void DataSave::DeleteAll() {
  engine::PlayerPrefs::DeleteKey(kPrefsKey);
  engine::PlayerPrefs::Save();  // so the deletion outlives the run, like every save does
  auto& s = State();
  s.map.clear();
  s.loaded = true;
  DiscardPending();
  s.loadError.clear();
  s.generation = engine::DataDir::Generation();
}

void DataSave::Load() {
  auto& s = State();
  s.map.clear();
  s.loaded = true;
  DiscardPending();
  s.loadError.clear();
  s.generation = engine::DataDir::Generation();
  if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return;
  if (auto key = CheckKey(); !key.ok()) {
    s.loadError = key.error();
    engine::Log::Error("DataSave: the local save is not read: " + key.error());
    return;
  }

  const bool text = engine::PlayerPrefs::IsString(kPrefsKey);
  const std::string stored = text ? engine::PlayerPrefs::GetString(kPrefsKey)
                                  : engine::PlayerPrefs::GetJsonText(kPrefsKey);
  auto map = text ? Open(stored) : engine::Result<Map>::Fail("the entry is not text");
  if (map.ok()) {
    s.map = std::move(map.value());
    return;
  }
  // The next save replaces the entry, and the player's data may still be recoverable (for
  // example with the right key): keep it under a name of its own.
  s.loadError = map.error();
  const std::string kept = KeepAside(stored);
  engine::Log::Error("DataSave: cannot read the local save: " + map.error() +
                     "; starting empty (the old entry is kept as \"" + kept + "\")");
}

const std::string& DataSave::LoadError() {
  (void)datas();
  return State().loadError;
}

engine::Result<DataSave::Map> DataSave::Open(const std::string& storedText) {
  if (auto key = CheckKey(); !key.ok()) return engine::Result<Map>::Fail(key.error());
  auto plain = Decrypt(storedText, Key());
  return plain.ok() ? ParseMap(plain.value()) : engine::Result<Map>::Fail(plain.error());
}

std::string DataSave::KeepAside(const std::string& storedText) {
  for (int n = 1;; ++n) {
    std::string name = KeptAsideName(n);
    if (!engine::PlayerPrefs::HasKey(name)) {
      engine::PlayerPrefs::SetString(name, storedText);
      return name;
    }
    if (engine::PlayerPrefs::IsString(name) && engine::PlayerPrefs::GetString(name) == storedText) return name;
  }
}

std::vector<std::string> DataSave::KeptAside() {
  std::vector<std::string> names;
  for (int n = 1; engine::PlayerPrefs::HasKey(KeptAsideName(n)); ++n) names.push_back(KeptAsideName(n));
  return names;
}

engine::Result<std::string> DataSave::Encrypt(const std::string& plainText, const std::string& key) {
  using R = engine::Result<std::string>;
  if (auto valid = ValidateKey(key); !valid.ok()) return R::Fail(valid.error());
  // IV and ciphertext in one buffer, the text encrypted where it lies, Base64 written once.
  const engine::crypto::Bytes iv = engine::crypto::RandomBytes(kIvLength);
  engine::crypto::Bytes stored;
  stored.reserve(kIvLength + plainText.size() + kIvLength);
  stored.assign(iv.begin(), iv.end());
  const auto keyBytes = std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
  if (auto cipher = engine::crypto::AppendAesCbcEncrypted(stored, keyBytes, iv, plainText); !cipher.ok()) {
    return R::Fail(cipher.error());
  }
  std::string text;
  text.reserve(engine::crypto::Base64Length(stored.size()));
  engine::crypto::AppendBase64(text, stored);
  return R::Ok(std::move(text));
}

engine::Result<std::string> DataSave::Decrypt(const std::string& encryptedText, const std::string& key) {
  using R = engine::Result<std::string>;
  if (auto valid = ValidateKey(key); !valid.ok()) return R::Fail(valid.error());
  auto bytes = engine::crypto::Base64Decode(encryptedText);
  if (!bytes.ok()) return R::Fail("the stored text is not valid Base64: " + bytes.error());
  const auto& all = bytes.value();
  if (all.size() < kIvLength) return R::Fail("the stored text is too short to hold an IV");
  const engine::crypto::Bytes iv(all.begin(), all.begin() + kIvLength);
  const engine::crypto::Bytes cipher(all.begin() + kIvLength, all.end());
  auto plain = engine::crypto::AesCbcDecrypt(engine::crypto::ToBytes(key), iv, cipher);
  if (!plain.ok()) return R::Fail("decryption failed (wrong key or damaged data): " + plain.error());
  std::string text = engine::crypto::ToString(plain.value());
  if (!engine::crypto::IsValidUtf8(text)) return R::Fail("the decrypted save is not UTF-8 text");
  return R::Ok(std::move(text));
}

engine::Result<bool> DataSave::ValidateKey(const std::string& key) {
  bool ascii = true;
  for (const char c : key) ascii = ascii && c >= 0x20 && c <= 0x7e;
  if (!ascii || key.size() != kKeyLength) {
    return engine::Result<bool>::Fail("the save key must be exactly 16 printable ASCII characters (got " +
                                      std::to_string(key.size()) + " bytes" + (ascii ? "" : ", not all ASCII") + ")");
  }
  return engine::Result<bool>::Ok(true);
}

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

void DataSave::ClearKey() {
  auto& s = State();
  s.explicitKey.reset();
  s.keyResolved = false;
  DropMap();
}

std::string DataSave::KeySource() {
  (void)Key();
  return State().keySource;
}

engine::Result<bool> DataSave::CheckKey() {
  (void)Key();
  const auto& error = State().keyError;
  return error.empty() ? engine::Result<bool>::Ok(true) : engine::Result<bool>::Fail(error);
}

const std::string& DataSave::Key() {
  auto& s = State();
  if (s.keyResolved) return s.key;
  s.keyResolved = true;
  s.keyError.clear();
  s.key.clear();
  // A configured key that is refused is not replaced by the next source: a save made with it
  // would not open with the right key, and the right key would not open the save in use.
  const auto use = [&s](const std::string& key, const char* source, const std::string& what) -> const std::string& {
    s.keySource = source;
    if (auto valid = ValidateKey(key); valid.ok()) {
      s.key = key;
    } else {
      s.keyError = what + " is refused: " + valid.error();
      engine::Log::Error("DataSave: " + s.keyError + "; the local save is neither read nor written with it");
    }
    return s.key;
  };
  if (s.explicitKey) return use(*s.explicitKey, "explicit", "the save key");
  if (const char* env = std::getenv(kKeyEnvironmentVariable); env && *env) {
    return use(env, "environment", kKeyEnvironmentVariable);
  }
  if (const std::string& configured = ZunboConfig::Instance().saveKey; !configured.empty()) {
    return use(configured, "config", "the configured saveKey");
  }
  s.key = ZUNBO_DEFAULT_SAVE_KEY;
  s.keySource = "default";
  return s.key;
}

void DataSave::ResetForTests() {
  auto& s = State();
  if (s.endOfFrameHook) engine::MainLoop::RemoveEndOfFrameHook(s.endOfFrameHook);
  s.endOfFrameHook = 0;
  s.beforeWrite.clear();
  DropMap();
  s.lastWriteError.clear();
  s.explicitKey.reset();
  s.keyResolved = false;
  s.key.clear();
  s.keySource.clear();
  s.keyError.clear();
  s.batchError.clear();
}

}  // namespace zunbo
