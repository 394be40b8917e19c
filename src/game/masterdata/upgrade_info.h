#pragma once
// One level of the food and base-HP upgrade tracks.
namespace game {

class RowReader;

/// One level of both upgrade tracks; level 0, the start, has no row.
struct UpgradeInfo {
  int level = 0;              ///< the level this row describes, from 1
  float meatRecovery = 0;     ///< food track: seconds taken off the 3-second meat refill at this level
  int moneyMeatRecovery = 0;  ///< food track: coin price of reaching this level
  int heathBase = 0;          ///< base-HP track: HP added to the player's base at this level (the total)
  int moneyHeathBase = 0;     ///< base-HP track: coin price of reaching this level

  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
