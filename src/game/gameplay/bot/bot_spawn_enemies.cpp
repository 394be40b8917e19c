/*
 * Plays a scripted wave as a coroutine that the battle events start and stop. `Spawn` stops the
 * earlier routine before starting another, so two waves never overlap. Each unit becomes an `Army`
 * model built from its table row and the base's team, then handed to `ArmyVM`.
 */
#include "game/gameplay/bot/bot_spawn_enemies.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/common/event_manager.h"
#include "game/gameplay/bot/wave_enemies.h"
#include "game/gameplay/home/home_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {

engine::Delegate<void(std::any)> StartHandler(BotSpawnEnemies* self) { return {self, &BotSpawnEnemies::OnStartGame}; }
engine::Delegate<void(std::any)> StopHandler(BotSpawnEnemies* self) { return {self, &BotSpawnEnemies::OnStopGame}; }

}  // namespace

void BotSpawnEnemies::Awake() {
  // A base assigned beforehand is kept.
  if (!homeManager) homeManager = gameObject()->GetComponent<HomeManager>();
  EventManager::Resgister(EventID::OnStartGame, StartHandler(this));
  EventManager::Resgister(EventID::OnStopGame, StopHandler(this));
}

void BotSpawnEnemies::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, StartHandler(this));
  EventManager::UnResgister(EventID::OnStopGame, StopHandler(this));
}

void BotSpawnEnemies::OnStartGame(const std::any& /*obj*/) { Spawn(); }

void BotSpawnEnemies::OnStopGame(const std::any& /*obj*/) {
  StopCoroutine(_routine);
  _routine = {};
}

void BotSpawnEnemies::Spawn() {
  StopCoroutine(_routine);
  _routine = StartCoroutine(SpawnEnemy());
}

engine::Routine BotSpawnEnemies::SpawnEnemy() const {
  // The list is held for the whole wave, so replacing the asset meanwhile does not cut it short.
  const std::shared_ptr<const WaveEnemies> wave = waveEnemies;
  if (!wave) co_return;
  for (const EnemyInfo& entry : wave->enemiesInfo) {
    // Counted from the end of the previous entry, including its last unit interval: 3 units with
    // duration 2 go out at about 2.0, 2.1 and 2.2 s, and the next entry's wait begins at 2.3 s.
    co_yield engine::WaitForSeconds{static_cast<double>(entry.duration)};
    for (int i = 0; i < entry.count; ++i) {
      const ArmyData* table = ArmyData::Instance();
      const ArmyInfo* info = table ? table->GetInfoByID(entry.armyID) : nullptr;
      // Read again for each unit because the weak reference can expire during a wait. A failed
      // lookup skips that unit but still takes its interval.
      HomeManager* base = homeManager.get();
      if (info && base) {
        ArmyVM::Instance().AddModel(std::make_shared<Army>(*info, base->team));
      } else {
        engine::Log::Error("BotSpawnEnemies: cannot send unit " + std::to_string(entry.armyID) +
                           (base ? "" : " without a base"));
      }
      co_yield engine::WaitForSeconds{kUnitInterval};
    }
  }
}

}  // namespace game
