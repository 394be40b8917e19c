#pragma once
// What the player has bought: age, upgrade levels, researches and unlocked units.
namespace game {

class Player;

/// The player's purchases at one moment; each purchase changes exactly one member.
struct SimProgress {
  int age = 1;
  int food = 0;      ///< food upgrade level
  int hp = 0;        ///< base HP upgrade level
  int research = 0;  ///< researches bought
  int units = 1;     ///< unit kinds of the current age unlocked

  /// The player's progress now (units from the unlock records of the age).
  [[nodiscard]] static SimProgress Of(const Player& player);
};

}  // namespace game
