// Reading the profile from server data and from the local save.
#include <stdexcept>
#include <utility>
#include <vector>

#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"

namespace zunbo {
namespace {

using R = JsonValueReader;

// A key record member: nothing when absent or null, else the record (an object is required).
template <class Record>
std::optional<Record> ReadRecord(const engine::Json& data, const char* name) {
  const engine::Json* member = R::Member(data, name);
  if (!member) return std::nullopt;
  if (!member->is_object()) throw std::invalid_argument(std::string("member \"") + name + "\" is not an object");
  return member->get<Record>();
}

// A local save int that may have been damaged: logged and read as the default.
int SavedInt(const char* key, int defaultValue = 0) {
  try {
    return DataSave::GetInt(key, defaultValue);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ZunboUser.LoadDataLocal: ") + e.what() + "; using " + std::to_string(defaultValue));
    return defaultValue;
  }
}

}  // namespace

namespace {

// Everything LoadUser takes from server data, read in full before any of it reaches the record:
// an answer that cannot be read whole leaves the profile and the local save as they were, so a
// broken answer is never taken for a profile of zeros (and then uploaded over the real one).
// The lint's exception analysis sees a throw in the implicit moves, which only move strings, JSON
// values, optionals and numbers; none of those moves throws.
struct ServerProfile {  // NOLINT(bugprone-exception-escape)
  std::string id, gamePackageId, deviceId, adsId;
  int gameId = 0;
  zunbo::Platform platform = zunbo::Platform::Android;
  engine::Json gameConfig;
  bool locked = false;
  int coin = 0, money = 0, exp = 0, levelMapCurrent = 0, win = 0, lose = 0, highRecord = 0;
  bool buyNoAds = false, firstRewardAd = false;
  std::optional<std::vector<std::string>> firstIAP;
  std::optional<IronSourceKey> ironSource;
  std::optional<TapJoyKey> tapJoy;
  std::optional<FyberKey> fyber;
  std::optional<AdsMobKey> adMob;
  const engine::Json* adsCountdown = nullptr;
  std::string gameData;
};

// Throws std::invalid_argument naming the first member that cannot be read.
ServerProfile ReadServerProfile(const engine::Json& data) {
  if (!data.is_object()) {
    throw std::invalid_argument(data.is_null() ? "member \"data\" is missing"
                                               : "member \"data\" is not an object: " + data.dump());
  }
  ServerProfile p;
  p.id = R::String(data, "id");
  p.gamePackageId = R::String(data, "gamePackageId");
  p.gameId = R::Int(data, "gameId");
  p.deviceId = R::String(data, "deviceId");
  p.adsId = R::String(data, "adsId");
  const int platform = R::Int(data, "platform");
  if (platform != 0 && platform != 1) {
    throw std::invalid_argument("member \"platform\" is not 0 (Android) or 1 (iOS): " + std::to_string(platform));
  }
  p.platform = static_cast<zunbo::Platform>(platform);
  if (const engine::Json* config = R::Member(data, "gameConfig")) p.gameConfig = *config;
  p.locked = R::Bool(data, "locked");
  p.coin = R::Int(data, "coin");
  p.money = R::Int(data, "money");
  p.exp = R::Int(data, "exp");
  p.levelMapCurrent = R::Int(data, "levelMapCurrent");
  p.win = R::Int(data, "win");
  p.lose = R::Int(data, "lose");
  p.highRecord = R::Int(data, "highRecord");
  p.buyNoAds = R::Bool(data, "buyNoAds");
  p.firstRewardAd = R::Bool(data, "firstRewardAd");
  if (const engine::Json* list = R::Member(data, "firstIAP")) {
    if (!list->is_array()) throw std::invalid_argument("member \"firstIAP\" is not an array");
    p.firstIAP.emplace();
    for (const auto& item : *list) {
      if (!item.is_string()) throw std::invalid_argument("member \"firstIAP\" holds a non-string: " + item.dump());
      p.firstIAP->push_back(item.get<std::string>());
    }
  }
  p.ironSource = ReadRecord<IronSourceKey>(data, "ironSource");
  p.tapJoy = ReadRecord<TapJoyKey>(data, "tapJoy");
  p.fyber = ReadRecord<FyberKey>(data, "fyber");
  p.adMob = ReadRecord<AdsMobKey>(data, "adMob");
  if ((p.adsCountdown = R::Member(data, "adsCountdown"))) {
    // Checked here so that the assignment below cannot stop half-way.
    if (!p.adsCountdown->is_object()) {
      throw std::invalid_argument("member \"adsCountdown\" is not an object: " + p.adsCountdown->dump());
    }
    for (const auto& [key, value] : p.adsCountdown->items()) {
      if (!R::ToInt(value)) {
        throw std::invalid_argument("adsCountdown member \"" + key + "\" is not an integer: " + value.dump());
      }
    }
  }
  p.gameData = ZunboUser::ConvertFromBase64(R::OptionalString(data, "gameData"));
  return p;
}

}  // namespace

std::optional<std::string> ZunboUser::ServerDataError(const engine::Json& data) {
  try {
    (void)ReadServerProfile(data);
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::nullopt;
}

bool ZunboUser::LoadUser(const engine::Json& data, std::string* error) {
  ServerProfile p;
  try {
    p = ReadServerProfile(data);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ZunboUser.LoadUser: ") + e.what());
    if (error) *error = e.what();
    return false;
  }
  _id = std::move(p.id);
  gamePackageId = std::move(p.gamePackageId);
  gameId = p.gameId;
  deviceId = std::move(p.deviceId);
  adsId = std::move(p.adsId);
  platform = p.platform;
  gameConfig = std::move(p.gameConfig);
  locked = p.locked;
  _coin = p.coin;
  _money = p.money;
  _exp = p.exp;
  _levelMapCurrent = p.levelMapCurrent;
  _win = p.win;
  _lose = p.lose;
  _highRecord = p.highRecord;
  _buyNoAds = p.buyNoAds;
  _hasGotFirstRewardAd = p.firstRewardAd;
  if (p.firstIAP) _firstIAP = std::move(p.firstIAP);
  if (p.ironSource) ironSource = std::move(p.ironSource);
  if (p.tapJoy) tapJoy = std::move(p.tapJoy);
  if (p.fyber) fyber = std::move(p.fyber);
  if (p.adMob) adMob = std::move(p.adMob);
  if (p.adsCountdown) {
    adCooldownHelper.AssignData(*p.adsCountdown);
  } else {
    engine::Log::Error("adsCountdown not found");
  }
  _gameData = p.gameData;

  DataSave::Batch batch;  // one write for the three keys
  DataSave::SetInt(SaveKeys::BuyNoAd, _buyNoAds.Get() ? 1 : 0);
  DataSave::SetInt(SaveKeys::FirstRewardAd, _hasGotFirstRewardAd.Get() ? 1 : 0);
  DataSave::SetInt(SaveKeys::Money, _money);
  onReLoadUser.Invoke();
  return true;
}

void ZunboUser::LoadDataLocal() {
  if (DataSave::IsFileExists()) {
    _gameData = DataSave::GetString(SaveKeys::GameData, "");
    _highRecord = SavedInt(SaveKeys::HighRecord);
    _levelMapCurrent = SavedInt(SaveKeys::LevelMapCurrent);
    _exp = SavedInt(SaveKeys::Exp);
    _coin = SavedInt(SaveKeys::Coin);
    _money = SavedInt(SaveKeys::Money);
    _buyNoAds = SavedInt(SaveKeys::BuyNoAd) == 1;
    _hasGotFirstRewardAd = SavedInt(SaveKeys::FirstRewardAd) == 1;
    return;
  }
  DataSave::Batch batch;  // the seed is written once
  DataSave::SetString(SaveKeys::GameData, _gameData);
  DataSave::SetInt(SaveKeys::HighRecord, _highRecord);
  DataSave::SetInt(SaveKeys::LevelMapCurrent, _levelMapCurrent);
  DataSave::SetInt(SaveKeys::Exp, _exp);
  DataSave::SetInt(SaveKeys::Coin, _coin);
  DataSave::SetInt(SaveKeys::BuyNoAd, _buyNoAds.Get() ? 1 : 0);
  DataSave::SetInt(SaveKeys::Money, _money);
  DataSave::SetInt(SaveKeys::FirstRewardAd, _hasGotFirstRewardAd.Get() ? 1 : 0);
}

}  // namespace zunbo
