#pragma once
// A scripted wave: the entries a base sends in order.
#include <vector>

#include "game/gameplay/bot/enemy_info.h"

namespace game {

/// The list asset of a scripted wave.
struct WaveEnemies {
  /// Entries in play order.
  std::vector<EnemyInfo> enemiesInfo;
};

}  // namespace game
