#include "game/gameplay/bot/bot_random_waves.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/common/yielder.h"
#include "game/gameplay/game_manager.h"

namespace game {

BotRandomWaves::~BotRandomWaves() { StopRun(); }

bool BotRandomWaves::IsPlaying() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->isPlayGame;
}

void BotRandomWaves::StartRun() {
  StopRun();
  _count = count;
  _wave = 0;
  // Each run gets its own flag: wait conditions left from the previous run hold the old one, which
  // stays false.
  _live = std::make_shared<bool>(true);
  _routine = Yielder::Run(Spawn());
}

void BotRandomWaves::StopRun() {
  *_live = false;
  Yielder::Stop(_routine);
  _routine = {};
}

int BotRandomWaves::DrawWaveSize(int least, int most) {
  // The upper end of the draw is exclusive, hence the + 1 in `Spawn`. With 3 units left, a draw of
  // 5 becomes 3, so `_count` ends at exactly 0.
  const int rd = std::min(engine::Random::Range(least, most), _count);
  _count -= rd;
  return rd;
}

int BotRandomWaves::PickType() const {
  if (botids.empty()) return 0;
  return botids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(botids.size())))];
}

engine::Routine BotRandomWaves::Spawn() {
  // Tested between waves only; a battle that stops inside a wave is noticed by `SpamWave` itself.
  while (_count > 0 && IsPlaying()) {
    if (_wave < kOpeningWaves) {
      co_yield SpamWave(beingMin, beingMax + 1);
    } else {
      co_yield SpamWave(min, max + 1);
    }
    ++_wave;
  }
}

}  // namespace game
