/*
 * Emits the game's stop event when a hit exhausts the base's HP.
 */
#include "game/model/home.h"

#include <any>

#include "game/common/event_manager.h"

namespace game {

void Home::CauseDamage(std::shared_ptr<Army> army) {
  if (TakeHit(army)) EventManager::Emit(EventID::OnStopGame, std::any(team));
}

}  // namespace game
