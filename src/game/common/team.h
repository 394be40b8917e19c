#pragma once
// The two sides of a battle.

namespace game {

/// Side of a unit or base. The value is what `OnStopGame` carries for the base that fell.
enum class Team : int {
  None = -1,
  Enemy = 0,
  Character = 1,  ///< the player's side
};

}  // namespace game
