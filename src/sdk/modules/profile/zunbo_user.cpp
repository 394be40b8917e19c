/*
 * Holds the player's values and has the setters pass each change on in a fixed order: memory,
 * local save, upload request, listeners. A profile starts from server data if that can be read
 * whole and from the local save otherwise, and isLocalData records which, steering some getters to
 * the save. Uploads leave through two process-wide hooks, so none are requested until
 * SetServerSync has installed them.
 */
#include "sdk/modules/profile/zunbo_user.h"

#include "engine/crypto/crypto.h"
#include "sdk/modules/save/data_save.h"

namespace zunbo {
namespace {

ZunboUser::ServerSync& SyncHooks() {
  static ZunboUser::ServerSync hooks;
  return hooks;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void ZunboUser::SetServerSync(ServerSync hooks) { SyncHooks() = std::move(hooks); }

const ZunboUser::ServerSync& ZunboUser::GetServerSync() { return SyncHooks(); }

ZunboUser::ZunboUser(const engine::Json& data) {
  ResetValues();
  isLocalData = false;
  // A failed load changes nothing, so the local save is read over zeroed values. The early return
  // skips saveAll, which keeps local values from being uploaded as if they had come from the
  // server.
  if (!LoadUser(data)) {
    isLocalData = true;
    LoadDataLocal();
    return;
  }
  if (const auto& saveAll = SyncHooks().saveAll) saveAll(*this);
}

ZunboUser::ZunboUser() {
  ResetValues();
  isLocalData = true;
  LoadDataLocal();
}

void ZunboUser::ResetValues() {
  _coin = 0;
  _money = 0;
  _exp = 0;
  _levelMapCurrent = 0;
  _highRecord = 0;
  _gameData = std::string();
  _buyNoAds = false;
  _hasGotFirstRewardAd = false;
  _datas.clear();
  // An empty cache makes the next comparison run against zeros: a coin count of 5 then counts as
  // changed.
  CacheDataSyncServer = CacheZunboUserSyncServer{};
}

void ZunboUser::RequestAutoSave() {
  if (const auto& autoSave = SyncHooks().autoSave) autoSave(*this);
}

// Listeners run last, so one that reads the getter or the save sees the new value. There is no
// equality check: setting the same number again still saves and notifies.
void ZunboUser::StoreCounter(ObscuredValue<int>& field, const char* key, engine::DelegateList<void(int)>& changed,
                             int value) {
  field = value;
  DataSave::SetInt(key, field);
  RequestAutoSave();
  changed.Invoke(field);
}

void ZunboUser::SetCoin(int value) { StoreCounter(_coin, SaveKeys::Coin, onChangeCoin, value); }

void ZunboUser::SetExp(int value) { StoreCounter(_exp, SaveKeys::Exp, onChangeExp, value); }

void ZunboUser::SetLevelMapCurrent(int value) {
  StoreCounter(_levelMapCurrent, SaveKeys::LevelMapCurrent, onChangeLevelMapCurrent, value);
}

void ZunboUser::SetHighRecord(int value) { StoreCounter(_highRecord, SaveKeys::HighRecord, onChangeHighRecord, value); }

void ZunboUser::SetGameData(const std::string& value) {
  _gameData = value;
  // Unscrambled once, then used for both the save and the listeners.
  const std::string stored = _gameData;
  DataSave::SetString(SaveKeys::GameData, stored);
  RequestAutoSave();
  onChangeGameData.Invoke(stored);
}

int ZunboUser::Money() const {
  // While the record is local, the save is the source, so StoreMoney alone does not alter what
  // this returns.
  if (!isLocalData) return _money;
  const int money = DataSave::GetInt(SaveKeys::Money, 0);
  engine::Log::Info("GET MONEY: " + std::to_string(money));
  return money;
}

// Get() is spelled out because bool and ObscuredValue<bool> convert to each other, which would
// make the conditional ambiguous.
bool ZunboUser::BuyNoAds() const { return isLocalData ? DataSave::GetInt(SaveKeys::BuyNoAd, 0) == 1 : _buyNoAds.Get(); }

bool ZunboUser::HasGotFistRewardAd() const {
  return isLocalData ? DataSave::GetInt(SaveKeys::FirstRewardAd, 0) == 1 : _hasGotFirstRewardAd.Get();
}

std::string ZunboUser::ConvertToBase64(const std::string& input) {
  return engine::crypto::Base64Encode(engine::crypto::ToBytes(input));
}

// "aGk=" gives "hi", while "//8=" decodes to two 0xFF bytes, which are not UTF-8, and gives "".
// Callers can't tell unreadable text from empty text.
std::string ZunboUser::ConvertFromBase64(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "";
  auto bytes = engine::crypto::Base64Decode(*text);
  if (!bytes.ok()) return "";
  std::string decoded = engine::crypto::ToString(bytes.value());
  return engine::crypto::IsValidUtf8(decoded) ? decoded : "";
}

// A null gameConfig and absent ad keys print as nothing, and the game data is written out in full.
std::string ZunboUser::ToString() const {
  return "User { id = " + _id + ", gamePackageId = " + gamePackageId + ", gameId = " + std::to_string(gameId) +
         ", deviceId = " + deviceId + ", adsId = " + adsId + ", platform = " + zunbo::ToString(platform) +
         ", gameConfig = " + (gameConfig.is_null() ? std::string() : gameConfig.dump()) +
         ", locked = " + TrueFalse(locked) + ", coin = " + std::to_string(Coin()) + ", exp = " + std::to_string(Exp()) +
         ", levelMapCurrent = " + std::to_string(LevelMapCurrent()) + ", gameData = " + GameData() +
         ", tapJoy = " + (tapJoy ? tapJoy->ToString() : std::string()) +
         ", ironSource = " + (ironSource ? ironSource->ToString() : std::string()) + " }";
}

}  // namespace zunbo
