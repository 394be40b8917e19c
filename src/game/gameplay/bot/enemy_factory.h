#pragma once
// Making one scaled enemy unit, shared by the stage bot and the bot strategy assets.
#include <memory>

namespace game {

class Army;

/// Makes enemy units for the bots.
class EnemyFactory {
 public:
  EnemyFactory() = delete;

  /// A `Team::Enemy` unit of the type with attack and HP raised to ⌈percentMap × value⌉, added to
  /// `ArmyVM` (its base places the view). Null, logged, for a type without a row.
  static std::shared_ptr<Army> Spawn(int armyID, float percentMap);
};

}  // namespace game
