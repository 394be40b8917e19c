/*
 * Takes a snapshot of what the player owns, so that two snapshots can be compared around a
 * purchase.
 */
#include "game/sim/sim_progress.h"

#include <algorithm>

#include "game/model/army.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"

namespace game {

SimProgress SimProgress::Of(const Player& player) {
  const auto& records = ArmyUnlockVM::Instance().GetModels();
  // The unit count comes from the shared view model, not from `player`; null records are not
  // counted.
  const auto open = std::ranges::count_if(records,
                                          [](const auto& record) { return record && record->isOpen().Value(); });
  return {player.Age().Value(), player.FoodUpgrade().Value(), player.HpBaseUpgrade().Value(), player.Research().Value(),
          static_cast<int>(open)};
}

}  // namespace game
