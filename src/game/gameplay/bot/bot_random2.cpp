/*
 * Spends a run's units in waves paced by time alone: the next wave comes after the pause even
 * while earlier units still live.
 */
#include "game/gameplay/bot/bot_random2.h"

namespace game {

void BotRandom2::OnStart() { StartRun(); }

void BotRandom2::OnEnd() { StopRun(); }

engine::Routine BotRandom2::SpamWave(int least, int most) {
  const int rd = DrawWaveSize(least, most);
  for (int i = 0; i < rd; ++i) {
    if (!IsPlaying()) co_return;
    SpawnEnemy(PickType());
    co_yield engine::WaitForSeconds{kUnitInterval};
  }
  co_yield engine::WaitForSeconds{static_cast<double>(time)};
}

}  // namespace game
