#pragma once
// The presentation of one unit kind.
#include <string>

namespace game {

class RowReader;

/// How one unit kind looks: its templates (named as registered with engine::Resources), skins and animations.
struct ArmyModel {
  int id = 0;                 ///< the `armyID` it presents
  std::string armyView;       ///< template of the battle view
  std::string armyUI;         ///< template of the menu portrait
  std::string skinName;       ///< skeletal-animation skin for the player's side
  std::string skinEnemyName;  ///< skin for the enemy side
  std::string animIdle;       ///< idle animation
  std::string animRun;        ///< walk animation
  std::string animAttack;     ///< attack animation; fires the "attack" event on its hit frame

  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
