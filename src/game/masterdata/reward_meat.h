#pragma once
// The meat one gem purchase grants at one age.
namespace game {

class RowReader;

/// Meat granted by the battle's meat purchase at one age.
struct RewardMeat {
  int Age = 0;         ///< the player's age
  int MeatReward = 0;  ///< meat granted

  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
