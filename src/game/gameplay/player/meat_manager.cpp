/*
 * Runs the meat income of a battle between the start and stop events. The start event resets the
 * shared meat and launches an endless coroutine, which fills the progress from 0 to 1 with a tween
 * and then adds one point. OnStartGame has to set meat before the coroutine runs, since
 * RecoveryMeat uses it unchecked.
 */
#include "game/gameplay/player/meat_manager.h"

#include "engine/tween/tween.h"
#include "game/common/event_manager.h"
#include "game/model/army.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

/// The refill interval without a food upgrade.
constexpr float kDefaultMeatSeconds = 3.0f;

// Registering and unregistering both build their delegate here, so the pairs match.
engine::Delegate<void(std::any)> Handler(MeatManager* self, void (MeatManager::*method)(const std::any&)) {
  return {self, method};
}

}  // namespace

void MeatManager::Awake() {
  player = PlayerVM::Instance().Player();
  EventManager::Resgister(EventID::OnStartGame, Handler(this, &MeatManager::OnStartGame));
  EventManager::Resgister(EventID::OnStopGame, Handler(this, &MeatManager::OnStopGame));
}

void MeatManager::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, Handler(this, &MeatManager::OnStartGame));
  EventManager::UnResgister(EventID::OnStopGame, Handler(this, &MeatManager::OnStopGame));
}

void MeatManager::OnStartGame(const std::any& /*obj*/) {
  ArmyVM::Instance().Clear();
  meat = MeatVM::Instance().Meat();
  const auto& records = ArmyUnlockVM::Instance().GetModels();
  const ArmyInfo* first = records.empty() ? nullptr : records.front()->Info();
  // The opening amount equals the price of the first record, enough for one such unit; without a
  // record or its info it is 0.
  meat->amount() = first ? first->MeatRequair : 0;
  meat->progress() = 0.0f;
  StartCoroutine(RecoveryMeat());
}

void MeatManager::OnStopGame(const std::any& /*obj*/) { StopAllCoroutines(); }

engine::Routine MeatManager::RecoveryMeat() {
  for (;;) {
    // Read for every point, so a food upgrade bought mid-battle applies from the next one.
    const float seconds = player ? player->CaculateTimeMeat() : kDefaultMeatSeconds;
    // The getter returns 0, so each point starts from an empty bar. At 3 seconds a point, the
    // linear progress is 0.5 after 1.5 seconds.
    auto tween = engine::tweens::To<float>([] { return 0.0f; }, [this](float p) { SetProgress(p); }, 1.0f, seconds);
    tween->SetEase(engine::Ease::Linear).SetLink(gameObject());
    co_yield tween->WaitForCompletion();
    // Reached only after a full interval, so a refill stopped halfway adds nothing for the part
    // done.
    meat->amount() = meat->amount().Value() + 1;
  }
}

void MeatManager::SetProgress(float Progress) {
  // meat is null until the first battle starts.
  if (meat) meat->progress() = Progress;
}

}  // namespace game
