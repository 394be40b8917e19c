#pragma once
// One unit kind of the unit table.
#include <string>

namespace game {

class RowReader;

/// The balance row of one unit kind.
struct ArmyInfo {
  int armyID = 0;           ///< unit identifier; the key of every lookup and of the unlock records
  std::string name;         ///< display name
  int age = 0;              ///< the age (1-based) the unit belongs to
  int HP = 0;               ///< hit points when sent, before research bonuses
  float rageAtk = 0;        ///< attack reach in world units
  int atk = 0;              ///< damage per hit, before research bonuses
  float speed = 0;          ///< walking speed in world units per second
  float durationSkill = 0;  ///< seconds of game time between two attacks
  int MeatRequair = 0;      ///< meat it costs to send the unit
  int level = 0;            ///< place in its age's unlock order; level 1 is open at the start of the age
  int moneyUpgrade = 0;     ///< coin price of unlocking the unit
  std::string sound;        ///< sound played when it attacks

  /// Fills the row from its asset object.
  void ReadFields(RowReader& reader);
};

}  // namespace game
