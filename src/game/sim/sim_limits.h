#pragma once
// How far the simulator's set-up may reach, read from the game's tables: the ages, the levels of
// the two upgrade tracks and the unit kinds of each age.
#include <vector>

namespace game {

/// The highest values the game's tables give a player.
struct SimLimits {
  /// Ages, counting from 1 (`EvolutionData`).
  int ages = 0;
  /// Highest food and base-HP upgrade level (`UpgradeData`); level 0 is the start.
  int upgradeLevel = 0;
  /// Unit kinds of each age (`ArmyData`); element k is age k + 1.
  std::vector<int> unitsOfAge;

  /// The limits of the loaded tables. A table that cannot be read leaves its limit 0; the
  /// options then hold that value to broad bounds only, and the boot reports the table.
  [[nodiscard]] static SimLimits FromTables();
  /// Unit kinds of `age`; 0 for an age the table does not have.
  [[nodiscard]] int UnitsOf(int age) const;
};

}  // namespace game
