#pragma once
// The outcome of one simulated battle.
#include <string>

#include "game/sim/sim_progress.h"

namespace game {

/// What one battle of the simulator came to.
struct BattleRecord {
  /// The map level the battle was played at, counting from 0.
  int stage = 0;
  bool win = false;
  /// Game seconds from the battle's start to its stop.
  double seconds = 0;
  /// Player units sent.
  int sent = 0;
  /// Enemy units sent.
  int enemySent = 0;
  /// Enemy units killed.
  int kills = 0;
  /// Coins the result popup granted.
  int reward = 0;
  /// The player's coins after collecting the reward.
  int coins = 0;
  /// The player's purchases after the spending that followed the battle.
  SimProgress progress;

  /// One JSON object: "stage", "result" ("win" or "lose"), "seconds", "sent", "enemySent",
  /// "kills", "reward", "coins", "age", "food", "hp", "research", "units".
  [[nodiscard]] std::string ToJson() const;
  /// One human-readable line.
  [[nodiscard]] std::string ToLine() const;
};

}  // namespace game
