#pragma once
// One stage of the stage cycle.
#include <optional>
#include <string>
#include <vector>

namespace game {

class RowReader;

/// One stage: the enemy's age, units, count, bot level and the coin reward.
struct StageInfo {
  int Stage = 0;        ///< stage number, for authoring only
  int Age = 0;          ///< the enemy's age: its base row and its units' age
  std::string ArmyIDs;  ///< unit identifiers the enemy may send, as "1,2,3"; tier 1, 2, 3 in that order
  int Count = 0;        ///< the enemy's nominal unit count (also the divisor of a lost battle's reward)
  int Reward = 0;       ///< base coin reward
  int Level = 0;        ///< 1-based enemy bot behaviour level

  /// `ArmyIDs` as numbers, split at every ','; nothing when a piece is not a decimal integer
  /// (spaces around a piece are allowed).
  [[nodiscard]] std::optional<std::vector<int>> ParseArmyIDs() const;
  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
