#pragma once
// The unlock records of the player's current age.
#include <memory>

#include "game/viewmodel/view_models_base.h"

namespace game {

/// The view model of the unit unlock records (`TArmy`, one per unit of the player's current age,
/// each carrying its unlocked flag), persisted under "ArmyUnlock" of the game-data store.
// The rebuild for the current age (`Load()`), the persisted form (an array of {"id", "isOpen"})
// and the store lookup in `Instance()` come with the `Army` model and the store.
template <class TArmy>
class ArmyUnlockVMOf : public ViewModelsBase<TArmy> {
 public:
  /// The shared instance, made on first request.
  [[nodiscard]] static ArmyUnlockVMOf& Instance() {
    if (!instance) instance = std::make_shared<ArmyUnlockVMOf>();
    return *instance;
  }

 private:
  static inline std::shared_ptr<ArmyUnlockVMOf> instance;
};

class Army;

/// The view model of the player's `Army` unlock records. Include the `Army` model's header to use it.
using ArmyUnlockVM = ArmyUnlockVMOf<Army>;

}  // namespace game
