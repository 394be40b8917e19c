#pragma once
// One entry of a scripted wave.

namespace game {

/// Send `count` units of type `armyID` after waiting `duration` seconds.
struct EnemyInfo {
  /// Unit type.
  int armyID = 0;
  /// Seconds of game time to wait before this entry.
  float duration = 5.0f;
  /// Units to send.
  int count = 1;
};

}  // namespace game
