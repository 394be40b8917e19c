// Reading the profile from server data and from the local save.
#include <stdexcept>

#include "sdk/modules/data_save.h"
#include "sdk/modules/json_value_reader.h"
#include "sdk/modules/zunbo_user.h"

namespace zunbo {
namespace {

using R = JsonValueReader;

// A key record member: nothing when absent or null, else the record (an object is required).
template <class Record>
std::optional<Record> ReadRecord(const engine::Json& data, const char* name) {
  // Absent and malformed are kept apart: a missing or null "tapJoy" gives nullopt, while "tapJoy":
  // 5 throws, which makes LoadUser return false.
  const engine::Json* member = R::Member(data, name);
  if (!member) return std::nullopt;
  if (!member->is_object()) throw std::invalid_argument(std::string("member \"") + name + "\" is not an object");
  return member->get<Record>();
}

// A local save int that may have been damaged: logged and read as the default.
int SavedInt(const char* key, int defaultValue = 0) {
  // Catches per key, so one damaged number costs its own value and LoadDataLocal still reads the
  // rest.
  try {
    return DataSave::GetInt(key, defaultValue);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ZunboUser.LoadDataLocal: ") + e.what() + "; using " + std::to_string(defaultValue));
    return defaultValue;
  }
}

}  // namespace

// Members are assigned one after another as they are read. A throw part of the way down therefore
// keeps the values already assigned, skips the save and the reload event, and returns false; with
// a bad "firstIAP", for example, the new coin and money values are already in place.
bool ZunboUser::LoadUser(const engine::Json& data) {
  try {
    if (!data.is_object()) throw std::invalid_argument("the profile data is not an object");
    _id = R::String(data, "id");
    gamePackageId = R::String(data, "gamePackageId");
    gameId = R::Int(data, "gameId");
    deviceId = R::String(data, "deviceId");
    adsId = R::String(data, "adsId");
    platform = static_cast<zunbo::Platform>(R::Int(data, "platform"));
    const engine::Json* config = R::Member(data, "gameConfig");
    gameConfig = config ? *config : engine::Json();
    locked = R::Bool(data, "locked");
    _coin = R::Int(data, "coin");
    _money = R::Int(data, "money");
    _exp = R::Int(data, "exp");
    _levelMapCurrent = R::Int(data, "levelMapCurrent");
    _win = R::Int(data, "win");
    _lose = R::Int(data, "lose");
    _highRecord = R::Int(data, "highRecord");

    _buyNoAds = R::Bool(data, "buyNoAds");
    _hasGotFirstRewardAd = R::Bool(data, "firstRewardAd");

    // A missing list leaves the one from an earlier load untouched, and the key records below
    // follow the same rule: they are replaced when the data carries them and are not cleared when
    // it does not.
    if (const engine::Json* list = R::Member(data, "firstIAP")) {
      if (!list->is_array()) throw std::invalid_argument("member \"firstIAP\" is not an array");
      _firstIAP = list->get<std::vector<std::string>>();
    }
    if (auto key = ReadRecord<IronSourceKey>(data, "ironSource")) ironSource = std::move(key);
    if (auto key = ReadRecord<TapJoyKey>(data, "tapJoy")) tapJoy = std::move(key);
    if (auto key = ReadRecord<FyberKey>(data, "fyber")) fyber = std::move(key);
    if (auto key = ReadRecord<AdsMobKey>(data, "adMob")) adMob = std::move(key);

    if (const engine::Json* countdown = R::Member(data, "adsCountdown")) {
      // Missing cooldowns are logged but do not fail the load; the helper keeps what it held.
      adCooldownHelper.AssignData(*countdown);
    } else {
      engine::Log::Error("adsCountdown not found");
    }

    // The profile data carries this text in Base64, while the member holds the decoded form.
    // LoadDataLocal saves and reads that form without converting it.
    _gameData = ConvertFromBase64(R::OptionalString(data, "gameData"));

    // The batch is scoped to the try block, so it has ended before onReLoadUser runs and listeners
    // find the three keys already updated.
    DataSave::Batch batch;  // one write for the three keys
    DataSave::SetInt(SaveKeys::BuyNoAd, _buyNoAds.Get() ? 1 : 0);
    DataSave::SetInt(SaveKeys::FirstRewardAd, _hasGotFirstRewardAd.Get() ? 1 : 0);
    DataSave::SetInt(SaveKeys::Money, _money);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ZunboUser.LoadUser: ") + e.what());
    return false;
  }
  // Outside the try block, so an exception from a listener reaches the caller instead of being
  // reported as a failed load.
  onReLoadUser.Invoke();
  return true;
}

// Works in one of two directions: an existing save overwrites the members, while a missing one is
// created from their current values. Neither path raises onReLoadUser, and the win and lose counts
// take no part.
void ZunboUser::LoadDataLocal() {
  if (DataSave::IsFileExists()) {
    _gameData = DataSave::GetString(SaveKeys::GameData, "");
    _highRecord = SavedInt(SaveKeys::HighRecord);
    _levelMapCurrent = SavedInt(SaveKeys::LevelMapCurrent);
    _exp = SavedInt(SaveKeys::Exp);
    _coin = SavedInt(SaveKeys::Coin);
    _money = SavedInt(SaveKeys::Money);
    // Flags are stored as 1 or 0 and just 1 counts as true, so a damaged entry, which SavedInt
    // reads as 0, becomes false.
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
