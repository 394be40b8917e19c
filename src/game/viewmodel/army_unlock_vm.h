#pragma once
// The unlock records of the player's current age.
#include <memory>

#include "engine/base/json.h"
#include "game/model/army.h"
#include "game/viewmodel/view_models_base.h"

namespace game {

/// The view model of the unit unlock records: one `Army` per unit of the player's current age, for
/// the player's side, in `ArmyData` table order, each carrying its unlocked flag `isOpen`.
/// Persisted under "ArmyUnlock" of the game-data store as an array of {"id", "isOpen"}.
class ArmyUnlockVM : public ViewModelsBase<Army> {
 public:
  /// Key of the records in the game-data store.
  static constexpr const char* kStoreKey = "ArmyUnlock";

  ArmyUnlockVM() = default;

  /// The shared instance. On first request: the store's "ArmyUnlock" when it has one; otherwise a
  /// new one, filled by `Load()` and put into the store.
  [[nodiscard]] static ArmyUnlockVM& Instance();

  /// Rebuilds the records for the player's current age (`PlayerVM`'s player).
  void Load();
  /// Rebuilds the records for `age`: removes the first record until none is left (one `Remove`
  /// notice each), then adds one record per unit of that age in table order (one `Add` notice
  /// each), with exactly the units of level 1 unlocked.
  void Load(int age);

  /// Adds one record per element {"id", "isOpen"} of a JSON array, in order (with `Add` notices),
  /// whatever the player's age. Elements naming no unit of `ArmyData` are logged and skipped.
  void ToOject(const engine::Json& data) override;
  /// An array of {"id": armyID, "isOpen": flag}, in list order.
  [[nodiscard]] engine::Json FromObject() const override;

  /// Forgets the shared instance (tests).
  static void ResetForTests();

 private:
  static inline std::shared_ptr<ArmyUnlockVM> instance;
};

}  // namespace game
