/*
 * Gives a bot its view of the battle and its means of sending units. The sensors compute their
 * values from the view models on each call, while the spawn and death counters are fed by the
 * ArmyVM binding made in Awake and released in OnDestroy. The spawning coroutines build on one
 * another: RandomSpawn splits a budget into groups, the tier routines send them, and SpawnEnemy
 * hands each unit to EnemyFactory. Their pauses go through WaitInterval, whose token ties them to
 * the node's lifetime.
 */
#include "game/gameplay/bot/bot_node.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/async/task_awaiters.h"
#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/time.h"
#include "game/gameplay/bot/enemy_factory.h"
#include "game/gameplay/home/home_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

// `CountCharacter` is also the name of a sensor, so the callback overload is named by its type.
using CounterMethod = void (BotNode::*)(const std::shared_ptr<Army>&, BindingStatus);
ArmyVM::Action CounterHandler(BotNode* self) { return {self, static_cast<CounterMethod>(&BotNode::CountCharacter)}; }

int PlayerAge() {
  auto player = PlayerVM::Instance().Player();
  return player ? player->Age().Value() : 0;
}

// Returns the HP of the team's first base. A result of 0 can mean either that the base has no HP
// left or that there is no base.
int BaseHP(Team team) {
  for (const auto& home : HomeVM::Instance().GetModels()) {
    if (home && home->team == team) return home->Hp().Value();
  }
  return 0;
}

}  // namespace

void BotNode::Awake() {
  // The base is searched for up the parent chain, so the node must already be placed under it when
  // Awake runs.
  homeManager = gameObject()->GetComponentInParent<HomeManager>();
  ArmyVM::Instance().OnBind(CounterHandler(this));
  _bound = true;
}

void BotNode::FixedUpdate() { time += engine::Time::FixedDeltaTime(); }

void BotNode::OnDestroy() {
  // The flag limits the unbind to a node whose Awake has bound the handler.
  if (_bound) ArmyVM::Instance().Unbind(CounterHandler(this));
  _bound = false;
}

// Any status other than Remove counts as a spawn. These are running totals that only grow here,
// unlike the sensor of the same name without parameters, which counts the units present now.
void BotNode::CountCharacter(const std::shared_ptr<Army>& army, BindingStatus status) {
  if (!army) return;
  const bool player = army->team == Team::Character;
  if (status == BindingStatus::Remove) {
    ++(player ? countCharacterDie : countEnemyDie);
  } else {
    ++(player ? countSpanCharacter : countSpanEnemy);
  }
}

int BotNode::CurMeat() const { return MeatVM::Instance().Meat()->amount().Value(); }

int BotNode::CountEnemy() const {
  const auto& models = ArmyVM::Instance().GetModels();
  return static_cast<int>(std::ranges::count_if(models, [](const auto& a) { return a && a->team == Team::Enemy; }));
}

int BotNode::CountCharacter() const {
  const auto& models = ArmyVM::Instance().GetModels();
  return static_cast<int>(std::ranges::count_if(models, [](const auto& a) { return a && a->team == Team::Character; }));
}

// Finds the k-th row of an age, counting from 0 in table order. The && lowers k only on rows of
// that age: for ages 1, 2, 2 with age 2 and k 1, the second row brings k to 0 and the third is
// returned. Gives 0 when there is no such row.
int BotNode::TypeOfAge(int age, int k) {
  const ArmyData* table = ArmyData::Instance();
  if (!table) return 0;
  for (const ArmyInfo& info : table->ArmyInfos()) {
    if (info.age == age && k-- == 0) return info.armyID;
  }
  return 0;
}

int BotNode::CountLive(Team team, int typeId) {
  // 0 is what TypeOfAge returns when it finds nothing, so it must not be matched against units.
  if (typeId == 0) return 0;
  const auto& models = ArmyVM::Instance().GetModels();
  return static_cast<int>(
      std::ranges::count_if(models, [&](const auto& a) { return a && a->team == team && a->armyID == typeId; }));
}

// The player's types are taken from the player's current age, so units of types outside that age
// are not counted. The enemy versions use this node's own age field instead.
int BotNode::CountCharacter1() const { return CountLive(Team::Character, TypeOfAge(PlayerAge(), 0)); }
int BotNode::CountCharacter2() const { return CountLive(Team::Character, TypeOfAge(PlayerAge(), 1)); }
int BotNode::CountCharacter3() const { return CountLive(Team::Character, TypeOfAge(PlayerAge(), 2)); }
int BotNode::CountEnemy1() const { return CountLive(Team::Enemy, TypeOfAge(age, 0)); }
int BotNode::CountEnemy2() const { return CountLive(Team::Enemy, TypeOfAge(age, 1)); }
int BotNode::CountEnemy3() const { return CountLive(Team::Enemy, TypeOfAge(age, 2)); }

// Weighs a unit by its slot: two of the first type, one of the second and one of the third give 2
// + 2 + 3 = 7. RandomSpawn compares this sum with its cap.
int BotNode::CountTotalEnemy() const { return CountEnemy1() + 2 * CountEnemy2() + 3 * CountEnemy3(); }

int BotNode::CountTotalCharacter() const { return CountCharacter1() + 2 * CountCharacter2() + 3 * CountCharacter3(); }

// Reads the first unlock record, so the result depends on the list order; it is 0 when there is no
// usable record.
int BotNode::GetMinFoodAge() const {
  const auto& records = ArmyUnlockVM::Instance().GetModels();
  if (records.empty() || !records.front()) return 0;
  const ArmyInfo* info = records.front()->Info();
  return info ? info->MeatRequair : 0;
}

// Adds the weighted player units, priced at m each, to the meat in hand and grades the sum from 0
// to 3. With m 10, meat 5 and a weight of 2, v is 25 and the grade is 2. The bounds are strict, so
// a v of exactly 20 gives 1.
int BotNode::GetStatusMeat() const {
  const int m = GetMinFoodAge();
  const int v = CurMeat() + CountTotalCharacter() * m;
  if (v > 3 * m) return 3;
  if (v > 2 * m) return 2;
  if (v > m) return 1;
  return 0;
}

int BotNode::HomeHPCharacter() const { return BaseHP(Team::Character); }
int BotNode::HomeHPEnemy() const { return BaseHP(Team::Enemy); }

// Distance in x and y from the base to the nearest player unit with a live view. The largest float
// stands for "none", so a test for closeness fails without a special case.
float BotNode::CheckDistance() const {
  float best = std::numeric_limits<float>::max();
  HomeManager* base = homeManager.get();
  engine::Transform* centre = base ? base->center() : nullptr;
  // A base that has no center at the moment is measured from its own transform.
  if (!centre && base) centre = base->transform();
  if (!centre) return best;
  const engine::Vector3 from = centre->Position();
  for (const auto& army : ArmyVM::Instance().GetModels()) {
    if (!army || army->team != Team::Character) continue;
    engine::GameObject* view = army->View.get();
    if (!view || view->IsDestroyed()) continue;
    const engine::Vector3 at = view->transform()->Position();
    const float dx = at.x - from.x;
    const float dy = at.y - from.y;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
  }
  return best;
}

void BotNode::SpawnEnemy(int enemyID) {
  // A node on its way out (the battle stopped this frame) sends nothing more.
  if (IsDestroyed() || gameObject()->IsDestroyed()) return;
  (void)EnemyFactory::Spawn(enemyID, percentMap);
}

// Destroying the node cancels the token, which ends a spawning loop at its pause.
engine::Task<> BotNode::WaitInterval() { co_await engine::Delay(kSpawnInterval, GetCancellationTokenOnDestroy()); }

// The task is detached, so the caller does not wait for it; SpawnTierOnce does its own spacing.
void BotNode::StartTierOne() { SpawEnemy1(1).Forget(); }

// The pause follows each unit, the last one included. With an empty list nothing is sent, but the
// time still passes.
engine::Task<> BotNode::SpawEnemy1(int amount) {
  for (int i = 0; i < amount; ++i) {
    if (!armyID.empty()) SpawnEnemy(armyID[0]);
    co_await WaitInterval();
  }
}

// Sends one unit of the slot when countEnemyUsing() reaches the tier; armyID must then hold at
// least that many entries. Otherwise it sends as many first-slot units as the tier number, an
// interval apart: tier 3 with a count of 2 becomes three units of armyID[0].
engine::Task<> BotNode::SpawnTierOnce(int tier) {
  if (countEnemyUsing() >= tier) {
    SpawnEnemy(armyID[static_cast<std::size_t>(tier - 1)]);
    co_return;
  }
  for (int i = 0; i < tier; ++i) {
    StartTierOne();
    co_await WaitInterval();
  }
}

// The pause here comes on top of those in SpawnTierOnce, so one group in the fallback case takes
// three intervals for its two units.
engine::Task<> BotNode::SpawEnemy2(int amount) {
  for (int i = 0; i < amount; ++i) {
    co_await SpawnTierOnce(2);
    co_await WaitInterval();
  }
}

engine::Task<> BotNode::SpawEnemy3(int amount) {
  for (int i = 0; i < amount; ++i) {
    co_await SpawnTierOnce(3);
    co_await WaitInterval();
  }
}

// Spends a budget of weighted units in random groups. A max below 1 means no cap; otherwise the
// budget shrinks to the room left, so amount 5 with max 8 and a current total of 6 becomes 2. A
// budget of 0 passes the check, but the loop then ends after one round without sending anything.
engine::Task<> BotNode::RandomSpawn(int amount, int max) {
  if (max >= 1) {
    amount = std::min(amount, max - CountTotalEnemy());
    if (amount < 0) co_return;
  }
  int total = 0;
  for (;;) {
    const int r = engine::Random::Range(1, 4);
    // The draw is cut to what remains, so the total lands exactly on the budget: with 5 to spend,
    // draws of 3 and 3 give steps of 3 and 2.
    const int step = std::min(r, amount - total);
    total += step;
    // Groups are started without being awaited, so the next draw comes one interval later even if
    // an earlier group is still sending.
    if (step == 1) SpawEnemy1(1).Forget();
    if (step == 2) SpawEnemy2(1).Forget();
    if (step == 3) SpawEnemy3(1).Forget();
    if (total >= amount) co_return;
    co_await WaitInterval();
  }
}

}  // namespace game
