/*
 * Hands out one shared settings block, built on first call.
 */
#include "game/common/game_setting.h"

namespace game {

GameSetting& GameSetting::Instance() {
  static GameSetting instance;
  return instance;
}

}  // namespace game
