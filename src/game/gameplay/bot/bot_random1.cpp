#include "game/gameplay/bot/bot_random1.h"

#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {

ArmyVM::Action WaveHandler(BotRandom1* self) { return {self, &BotRandom1::OnBind}; }

}  // namespace

BotRandom1::~BotRandom1() {
  StopRun();
  if (_bound) ArmyVM::Instance().Unbind(WaveHandler(this));
}

void BotRandom1::OnStart() {
  if (!_bound) ArmyVM::Instance().OnBind(WaveHandler(this));
  _bound = true;
  _botsInWave = 0;
  StartRun();
}

void BotRandom1::OnEnd() {
  if (_bound) ArmyVM::Instance().Unbind(WaveHandler(this));
  _bound = false;
  StopRun();
}

void BotRandom1::OnBind(const std::shared_ptr<Army>& army, BindingStatus status) {
  if (army && status == BindingStatus::Remove && army->team == Team::Enemy) --_botsInWave;
}

engine::Routine BotRandom1::SpamWave(int least, int most) {
  const int rd = DrawWaveSize(least, most);
  _botsInWave = rd;
  for (int i = 0; i < rd; ++i) {
    if (!IsPlaying()) co_return;
    SpawnEnemy(PickType());
    co_yield engine::WaitForSeconds{kUnitInterval};
  }
  // A named wait: g++ 12 frees a lambda made inside a yield expression too early. The run's
  // liveness is read first, so a stopped run's condition never touches a destroyed asset.
  const engine::WaitWhile waveAlive{[this, live = _live] { return *live && _botsInWave > 0; }};
  co_yield waveAlive;
  co_yield engine::WaitForSeconds{kWavePause};
}

}  // namespace game
