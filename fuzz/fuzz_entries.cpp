/*
 * Feeds arbitrary bytes to parsers of the game, SDK and dev server, mostly discarding what they
 * return, so that a run shows whether they survive the input. Exceptions a parser may throw for
 * bad input are caught by type at the call; others escape to the caller. Many inputs run in one
 * process, so entries that touch the main loop, preferences or loaded save reset them before
 * returning, which keeps one input from affecting the next. PrepareProcess must run first, because
 * PrefsFile writes to and empties the data folder. Entries lists the functions by name for callers
 * that pick one at run time.
 */
#include "fuzz/fuzz_entries.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "devserver/shop/shop_catalog.h"
#include "devserver/token/token_issuer.h"
#include "engine/base/json.h"
#include "engine/base/json_string.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/loop/main_loop.h"
#include "game/common/argument_out_of_range_exception.h"
#include "game/common/helper.h"
#include "sdk/modules/helper/google_sheet_helper.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/identity/deep_link_handler.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/log_mask.h"
#include "sdk/networld/web_request.h"
#include "sdk/networld/zunbo_result_request.h"

namespace fuzzing {
namespace {

std::string Text(std::string_view bytes) { return std::string(bytes); }

// Malformed text yields a discarded value instead of an exception, so callers test is_discarded()
// before using the result.
engine::Json ParseJson(std::string_view bytes) {
  return engine::Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
}

// Reads every member of an object as each kind of remote setting (a bounded number of members).
void ReadAsSettings(zunbo::ZunboUser& user) {
  if (!user.gameConfig.is_object()) return;
  int members = 0;
  for (const auto& [key, value] : user.gameConfig.items()) {
    // The seventeenth member ends the loop, so an object with 20 members has 16 read, and a huge
    // object cannot dominate the run time.
    if (++members > 16) break;
    (void)user.GetConfig<int>(key);
    (void)user.GetConfig<std::int64_t>(key);
    (void)user.GetConfig<float>(key);
    (void)user.GetConfig<double>(key);
    (void)user.GetConfig<bool>(key);
    (void)user.GetConfig<std::string>(key);
  }
}

// Ends what the profile left waiting (its cooldown loop), so each input starts from nothing.
void EndPendingWork() { engine::MainLoop::Reset(); }

// LocalSave encrypts and loads with this same key; with differing keys its encrypted branch would
// no longer produce a save that decrypts.
const std::string kSaveKey = "0123456789abcdef";

}  // namespace

void ResponseEnvelope(std::string_view bytes) {
  zunbo::WebRequest request;
  // The transport outcome is fixed as a success with status 200, so the body is all that varies
  // between inputs.
  request.result = zunbo::kSuccess;
  request.responseCode = 200;
  request.text = Text(bytes);
  engine::Json envelope;
  const auto result = zunbo::ZunboResultRequest::FromWebRequest(request, &envelope);
  (void)result.ToString();
  if (!result.isSuccess || !envelope.is_object()) return;
  {
    zunbo::ZunboUser user;
    // An object under "data" becomes the settings, otherwise the whole envelope does:
    // {"data":{"a":1}} gives {"a":1}, while {"data":5,"a":1} is used whole. Testing contains()
    // first matters because operator[] on a mutable object would insert a missing key.
    user.gameConfig = envelope.contains("data") && envelope["data"].is_object() ? envelope["data"] : envelope;
    ReadAsSettings(user);
  }
  // Runs after the inner scope has destroyed the user, so the reset comes once the profile is
  // gone.
  EndPendingWork();
}

void ProfileReader(std::string_view bytes) {
  const engine::Json data = ParseJson(bytes);
  if (data.is_discarded()) return;
  {
    zunbo::ZunboUser user;
    if (user.LoadUser(data)) {
      (void)user.ToString();
      ReadAsSettings(user);
    }
  }
  EndPendingWork();
}

void JwtToken(std::string_view bytes) {
  const std::string token = Text(bytes);
  // Each call has its own try block, so a token rejected by one still reaches the next. Only
  // JwtException counts as a normal refusal.
  try {
    (void)zunbo::JwtUtility::DecodeJwt(token);
  } catch (const zunbo::JwtException&) {
  }
  try {
    (void)zunbo::JwtUtility::IsTokenExpired(token);
  } catch (const zunbo::JwtException&) {
  }
  try {
    (void)zunbo::JwtUtility::Base64UrlDecode(token);
  } catch (const zunbo::JwtException&) {
  }
}

void LocalSave(std::string_view bytes) {
  if (bytes.empty()) return;
  // The lowest bit of the first byte picks the branch: 'a' (0x61) encrypts the rest first, 'b'
  // (0x62) stores it as it is. A one-byte input leaves an empty text.
  const bool encryptFirst = (static_cast<unsigned char>(bytes[0]) & 1) != 0;
  std::string stored = Text(bytes.substr(1));
  (void)zunbo::DataSave::Decrypt(stored, kSaveKey);
  if (encryptFirst) {
    // A save that decrypts: its text reaches the map reader.
    auto encrypted = zunbo::DataSave::Encrypt(stored, kSaveKey);
    if (!encrypted.ok()) return;
    stored = encrypted.value();
  }
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetString(zunbo::DataSave::kPrefsKey, stored);
  // The stored text must be in the preferences, and the earlier save state dropped, before the key
  // is set and the map is read.
  zunbo::DataSave::ResetForTests();
  (void)zunbo::DataSave::SetKey(kSaveKey);
  for (const auto& [key, value] : zunbo::DataSave::datas()) {
    // Saved values are arbitrary text, so a failed number conversion is an accepted outcome here;
    // GetString below has no such allowance.
    try {
      (void)zunbo::DataSave::GetInt(key);
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
    (void)zunbo::DataSave::GetString(key);
  }
  zunbo::DataSave::ResetForTests();
  engine::PlayerPrefs::DeleteAll();
}

void PrefsFile(std::string_view bytes) {
  const auto path = engine::DataDir::Get() / "prefs.json";
  {
    // The inner scope closes the stream, which hands the buffered bytes to the file before
    // Reload() reads it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);  // no flush to disk: fuzzing speed
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return;
  }
  engine::PlayerPrefs::Reload();
  for (const char* key : {"a", "key", "DeviceId", zunbo::DataSave::kPrefsKey}) {
    (void)engine::PlayerPrefs::HasKey(key);
    (void)engine::PlayerPrefs::GetInt(key);
    (void)engine::PlayerPrefs::GetFloat(key);
    (void)engine::PlayerPrefs::GetString(key);
  }
  engine::PlayerPrefs::DeleteAll();
  std::error_code ec;
  // Everything in the data folder goes, not just prefs.json, so the folder must be a scratch one.
  // The Reload() afterwards brings the in-memory preferences in line with the emptied folder.
  for (const auto& entry : std::filesystem::directory_iterator(engine::DataDir::Get(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);  // the file and any copy kept aside
  }
  engine::PlayerPrefs::Reload();
}

void DeepLink(std::string_view bytes) {
  const auto params = zunbo::DeepLinkHandler::ParseQueryParams(Text(bytes));
  (void)params.find(zunbo::DeepLinkHandler::kReferralParameter);
}

void TsvConversion(std::string_view bytes) {
  (void)zunbo::GoogleSheetHelper::ConvertTSVTextToJsonListObject(bytes);
  (void)zunbo::GoogleSheetHelper::ConvertTSVTextToJsonList(bytes);
}

void LogMask(std::string_view bytes) {
  const auto newline = bytes.find('\n');
  std::vector<std::string> secrets;
  // An empty first line names no secret. For "abc\nxabc" the secret is "abc", and the whole input
  // is masked, first line included, so the secret is sure to occur in the text.
  if (newline != std::string_view::npos && newline > 0) secrets.emplace_back(bytes.substr(0, newline));
  (void)zunbo::LogMask::Mask(Text(bytes), secrets);
}

void NumbersAndText(std::string_view bytes) {
  const std::string text = Text(bytes);
  if (bytes.size() >= sizeof(std::int64_t)) {
    std::int64_t whole = 0;
    double fraction = 0;
    float single = 0;
    // Copying raw bytes avoids misaligned reads and reaches every bit pattern, including NaN and
    // infinities. The three values overlap: the float takes the first four of the same eight
    // bytes.
    std::memcpy(&whole, bytes.data(), sizeof whole);
    std::memcpy(&fraction, bytes.data(), sizeof fraction);
    std::memcpy(&single, bytes.data(), sizeof single);
    (void)game::Helper::ToAbbreviateNumber(whole);
    (void)game::Helper::ToAbbreviateNumber(static_cast<int>(whole));
    (void)game::Helper::ToAbbreviateNumber(fraction);
    (void)game::Helper::ToAbbreviateNumber(single);
    try {
      (void)game::Helper::ToRoman(static_cast<int>(whole));
    } catch (const game::ArgumentOutOfRangeException&) {
    }
  }
  (void)zunbo::detail::ParseConfigText<int>(text);
  (void)zunbo::detail::ParseConfigText<double>(text);
  (void)zunbo::ZunboUser::ConvertFromBase64(text);
  (void)zunbo::ZunboUser::ConvertToBase64(text);
  // The save's fast writers against the plain readers: Base64 decodes back to the bytes, and a
  // quoted string is the JSON library's own text for it.
  const engine::crypto::Bytes raw(bytes.begin(), bytes.end());
  const auto decoded = engine::crypto::Base64Decode(engine::crypto::Base64Encode(raw));
  if (!decoded.ok() || decoded.value() != raw) std::abort();
  std::string quoted;
  // AppendQuoted must report success exactly when the text is valid UTF-8; a mismatch either way
  // aborts.
  if (engine::JsonString::AppendQuoted(quoted, text) != engine::crypto::IsValidUtf8(text)) std::abort();
  // The validity test has to come first, since dump() throws on invalid UTF-8 by default.
  if (engine::crypto::IsValidUtf8(text) && quoted != engine::Json(text).dump()) std::abort();
  const engine::Json value = ParseJson(bytes);
  if (value.is_discarded()) return;
  (void)zunbo::JsonValueReader::ToInt(value);
  (void)zunbo::JsonValueReader::ToInt64(value);
  (void)zunbo::JsonValueReader::ToBool(value);
}

void DevServerToken(std::string_view bytes) {
  // A fixed clock makes expiry checks repeatable, so a kept input gives the same outcome on any
  // day.
  constexpr std::int64_t kNow = 1'800'000'000;
  const devserver::TokenIssuer issuer("fuzz-secret", 3600);
  (void)issuer.Verify(Text(bytes), kNow);
  // A forged signature stops almost every input at once; a signed one reaches the payload's reading.
  (void)issuer.Verify(devserver::TokenIssuer::Sign(Text(bytes), "fuzz-secret"), kNow);
}

void DevServerShop(std::string_view bytes) {
  const engine::Json items = engine::Json::parse(Text(bytes), nullptr, false);
  if (items.is_discarded()) return;
  const auto catalog = devserver::ShopCatalog::FromJson(items);
  if (catalog.ok()) (void)catalog.value().Items("com.zunbo.fuzz");
}

// The table is built on the first call and lives until the process ends, so the returned reference
// stays valid. A name must match its corpus folder, so rename both together.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"response_envelope", &ResponseEnvelope},
      {"profile_reader", &ProfileReader},
      {"jwt_token", &JwtToken},
      {"local_save", &LocalSave},
      {"prefs_file", &PrefsFile},
      {"deep_link", &DeepLink},
      {"tsv_conversion", &TsvConversion},
      {"log_mask", &LogMask},
      {"numbers_and_text", &NumbersAndText},
      {"devserver_token", &DevServerToken},
      {"devserver_shop", &DevServerShop},
  };
  return entries;
}

void PrepareProcess() {
  engine::Log::SetEchoToStderr(false);
  // Static storage is needed twice: mkdtemp replaces the six X characters in place, and the
  // captureless exit handler reads the resulting path later.
  static std::string folder = (std::filesystem::temp_directory_path() / "lanewar-fuzz-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return;
  engine::DataDir::Set(folder);
  // Registered only once the folder exists. The error_code overload keeps a failed removal from
  // throwing during exit.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

}  // namespace fuzzing
