/*
 * Holds the player's progress in observable values and carries it to and from the SDK profile. The
 * constructor copies coins, experience, map level and gems; age, upgrades and research come in
 * through `ToOject`. Coins, experience and level change here first and are then passed to the
 * profile, while gems change only after the profile reports success. Operations that find no
 * profile log an error.
 */
#include "game/model/player.h"

#include <string>

#include "engine/base/log.h"
#include "game/common/data_manager.h"
#include "game/masterdata/upgrade_data.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

using zunbo::ZunboResultRequest;

constexpr const char* kAge = "age";
constexpr const char* kFoodUpgrade = "foodUpgrade";
constexpr const char* kHpBaseUpgrade = "hpBaseUpgrade";
constexpr const char* kResearch = "research";
/// Seconds per meat without a food upgrade.
constexpr float kBaseMeatSeconds = 3.0f;

int IntMember(const engine::Json& data, const char* key) {
  const auto it = data.find(key);
  // A missing key or a non-integer such as 2.5 gives 0 silently; only an integer outside the int
  // range is logged.
  if (it == data.end() || !it->is_number_integer()) return 0;
  const auto value = zunbo::JsonValueReader::ToInt(*it);
  if (!value)
    engine::Log::Error(std::string("Player: \"") + key + "\" is outside the int range: " + it->dump() + "; read as 0");
  return value.value_or(0);
}

/// Logs a profile operation asked for before any profile exists; the failed record for callers.
ZunboResultRequest NoProfile(const char* operation) {
  engine::Log::Error(std::string("Player: ") + operation + " without a profile");
  return ZunboResultRequest{};
}

}  // namespace

Player::Player() : Player(zunbo::ZunboSupport::GetUser()) {}

Player::Player(zunbo::ZunboUser* user) : _user(user) {
  if (!user) return;
  _coin = user->Coin();
  _exp = user->Exp();
  _levelMapCurrent = user->LevelMapCurrent();
  _gem = user->Money();
}

zunbo::ZunboUser* Player::User() {
  // Looked up again on each call until a profile is found, then kept, so a player made without one
  // can still pick it up later.
  if (!_user) _user = zunbo::ZunboSupport::GetUser();
  return _user;
}

// Researches cycle through attack, HP and base HP, so any remainder means one more attack
// research. A count of 5 gives 1 + 1 = 2 here, 2 in `ResearchHp` and 1 in `ResearchBaseHp`, 5
// together.
int Player::ResearchAtk() const {
  const int r = _research.Value();
  return r / 3 + (r % 3 > 0 ? 1 : 0);
}

int Player::ResearchHp() const {
  const int r = _research.Value();
  return r / 3 + (r % 3 == 2 ? 1 : 0);
}

int Player::ResearchBaseHp() const { return _research.Value() / 3; }

float Player::CaculateTimeMeat() const {
  const UpgradeData* table = UpgradeData::Instance();
  // A missing table counts like a missing row. With a `meatRecovery` of 0.5 the result is 3 - 0.5
  // = 2.5 seconds.
  const UpgradeInfo* info = table ? table->GetInfoByLevel(_foodUpgrade.Value()) : nullptr;
  return info ? kBaseMeatSeconds - info->meatRecovery : kBaseMeatSeconds;
}

void Player::ToOject(const engine::Json& data) {
  // Anything but an object leaves the current values alone, whereas an object overwrites all four.
  if (!data.is_object()) {
    engine::Log::Error("Player: stored progress is not a JSON object: " + data.dump());
    return;
  }
  _age = IntMember(data, kAge);
  _foodUpgrade = IntMember(data, kFoodUpgrade);
  _hpBaseUpgrade = IntMember(data, kHpBaseUpgrade);
  _research = IntMember(data, kResearch);
}

engine::Json Player::FromObject() const {
  engine::Json json = engine::Json::object();
  json[kAge] = _age.Value();
  json[kFoodUpgrade] = _foodUpgrade.Value();
  json[kHpBaseUpgrade] = _hpBaseUpgrade.Value();
  json[kResearch] = _research.Value();
  return json;
}

engine::Task<ZunboResultRequest> Player::AddCoin(int coin) {
  // Listeners hear the new total before the profile is asked, and the profile's result does not
  // alter it here.
  _coin = _coin.Value() + coin;
  zunbo::ZunboUser* user = User();
  if (!user) co_return NoProfile("AddCoin");
  co_return co_await user->AddCoinAsync(coin);
}

engine::Task<ZunboResultRequest> Player::AddExp(int exp) {
  _exp = _exp.Value() + exp;
  zunbo::ZunboUser* user = User();
  if (!user) co_return NoProfile("AddExp");
  co_return co_await user->AddExpAsync(exp);
}

// With the profile at level 4 and an argument of 6, the player holds 6 and the profile is sent 6 -
// 4 = 2.
void Player::SetLevelCurMap(int levelCurMap) {
  _levelMapCurrent = levelCurMap;
  zunbo::ZunboUser* user = User();
  if (!user) {
    NoProfile("SetLevelCurMap");
    return;
  }
  // The profile operation adds its argument to the stored level; hand it the step that lands the
  // profile on the same level as the player.
  user->SetLevelMapCurrentAsync(levelCurMap - user->LevelMapCurrent()).Forget();
}

void Player::SetWin() {
  if (zunbo::ZunboUser* user = User()) {
    user->SetWinLoseAsync(true).Forget();
  } else {
    NoProfile("SetWin");
  }
}

void Player::SetLose() {
  if (zunbo::ZunboUser* user = User()) {
    user->SetWinLoseAsync(false).Forget();
  } else {
    NoProfile("SetLose");
  }
}

engine::Task<ZunboResultRequest> Player::UseGem(int gem) {
  // Needed because `_gem` is written after the wait; the pointer is null when no shared pointer
  // owns the player.
  const std::shared_ptr<Player> keepAlive = weak_from_this().lock();  // the answer may come late
  zunbo::ZunboUser* user = User();
  if (!user) co_return NoProfile("UseGem");
  ZunboResultRequest result = co_await user->UseMoneyAsync(gem);
  if (result.isSuccess) _gem = user->Money();
  co_return result;
}

void Player::SaveAll() {
  zunbo::ZunboUser* user = User();
  if (!user) {
    NoProfile("SaveAll");
    return;
  }
  user->SetCoin(_coin.Value());
  user->SetExp(_exp.Value());
  user->SetLevelMapCurrent(_levelMapCurrent.Value());
  const std::string gameData = DataManager::Instance().ToString();
  user->SetGameData(gameData);
  engine::Log::Info(gameData);
  // Started last, once the profile holds every value set above.
  user->SaveAllAsync().Forget();
}

void Player::Reset() {
  // Listeners run inside each assignment, so a coin callback still sees the old age.
  _coin = 0;
  _age = 1;
  _foodUpgrade = 0;
  _hpBaseUpgrade = 0;
  // Must follow the age change, which it reads, and precede the save.
  ArmyUnlockVM::Instance().Load(_age.Value());
  SaveAll();
}

}  // namespace game
