/*
 * Ties a strategy asset to the battle events, with a flag that lets an end through only after a
 * start.
 */
#include "game/gameplay/bot/bot_random_runner.h"

#include "game/common/event_manager.h"
#include "game/gameplay/bot/bot_controller.h"

namespace game {
namespace {

engine::Delegate<void(std::any)> StartHandler(BotRandomRunner* self) { return {self, &BotRandomRunner::OnStartGame}; }
engine::Delegate<void(std::any)> StopHandler(BotRandomRunner* self) { return {self, &BotRandomRunner::OnStopGame}; }

}  // namespace

void BotRandomRunner::Awake() {
  EventManager::Resgister(EventID::OnStartGame, StartHandler(this));
  EventManager::Resgister(EventID::OnStopGame, StopHandler(this));
}

void BotRandomRunner::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, StartHandler(this));
  EventManager::UnResgister(EventID::OnStopGame, StopHandler(this));
  // Ends a run still going when the component is destroyed; after a normal stop the cleared flag
  // makes this call do nothing.
  OnStopGame({});
}

void BotRandomRunner::OnStartGame(const std::any& /*obj*/) {
  if (!asset) return;
  asset->OnStart();
  _running = true;
}

void BotRandomRunner::OnStopGame(const std::any& /*obj*/) {
  if (!asset || !_running) return;
  _running = false;
  asset->OnEnd();
}

}  // namespace game
