#include "game/gameplay/game_manager.h"

#include <cstdint>

#include "engine/base/log.h"
#include "game/common/audio_manager.h"
#include "game/common/event_manager.h"
#include "game/common/request_manager.h"
#include "game/common/team.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

engine::Delegate<void(std::any)> Handler(GameManager* self, void (GameManager::*method)(const std::any&)) {
  return {self, method};
}

ArmyVM::Action KillCounter(GameManager* self) { return {self, &GameManager::CountKillEnemy}; }

void ShowResult(const char* popupID, int reward) {
  if (auto* popups = PopupManager::Instance()) {
    popups->ShowPopup(popupID, std::any(reward));
  } else {
    engine::Log::Error(std::string("GameManager: no popup manager to show ") + popupID);
  }
}

}  // namespace

void GameManager::Awake() {
  _instance = this;
  EventManager::Resgister(EventID::OnStartGame, Handler(this, &GameManager::OnStartGame));
  EventManager::Resgister(EventID::OnStopGame, Handler(this, &GameManager::OnStopGame));
  EventManager::Resgister(EventID::OnEndGame, Handler(this, &GameManager::OnEndGame));
  ArmyVM::Instance().OnBind(KillCounter(this));
  InstallSdkHooks();
  StartCoroutine(WatchInternet());
}

void GameManager::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, Handler(this, &GameManager::OnStartGame));
  EventManager::UnResgister(EventID::OnStopGame, Handler(this, &GameManager::OnStopGame));
  EventManager::UnResgister(EventID::OnEndGame, Handler(this, &GameManager::OnEndGame));
  ArmyVM::Instance().Unbind(KillCounter(this));
  RemoveSdkHooks();
  if (_instance.get() == this) _instance = nullptr;
}

void GameManager::OnStartGame(const std::any& /*obj*/) {
  zunbo::ZunboSupport::HideBanner();
  isPlayGame = true;
  countKillEnemy = 0;
}

void GameManager::OnStopGame(const std::any& obj) {
  // A battle is decided once. Units finish their current swing and shots in flight still land
  // after the stop, so the other base can fall too; that fall must not add a second result.
  if (!isPlayGame) {
    engine::Log::Info("GameManager: a base fell after the battle had stopped; the result stands");
    return;
  }
  isPlayGame = false;
  // The argument is always the fallen side's Team; anything else is an emitter's mistake, taken
  // as a fall of the player's base so that no win is paid out by accident.
  if (const Team* team = std::any_cast<Team>(&obj)) {
    homeLose = static_cast<int>(*team);
  } else {
    engine::Log::Error("GameManager: OnStopGame without a Team");
    homeLose = static_cast<int>(Team::Character);
  }
  auto* audio = AudioManager::Instance();
  auto player = PlayerVM::Instance().Player();

  if (homeLose == static_cast<int>(Team::Character)) {
    if (audio) {
      audio->StopBackground();
      audio->PlayLose();
    }
    if (player) player->SetLose();
    ShowResult(Constans::PopupID::PopupLose, CaculateReward(false));
    return;
  }

  ShowResult(Constans::PopupID::PopupWin, CaculateReward(true));
  if (audio) {
    audio->StopBackground();
    audio->PlayVitory();
  }
  if (player) {
    player->SetWin();
    player->levelMapCurrent() = player->levelMapCurrent().Value() + 1;
    player->SaveAll();
    const int maxMap = RequestManager::RequestData<int>(RequestID::GetMaxMap);
    if (maxMap != 0 && player->levelMapCurrent().Value() % maxMap == 0) player->Reset();
  }
  homeLose = -1;
}

void GameManager::OnEndGame(const std::any& /*obj*/) {
  if (auto* audio = AudioManager::Instance()) audio->PlayBackground();
  ShowBottomBanner();
}

void GameManager::CountKillEnemy(const std::shared_ptr<Army>& army, BindingStatus status) {
  if (status == BindingStatus::Remove && army && army->team == Team::Enemy) ++countKillEnemy;
}

int GameManager::CaculateReward(bool isWin) const {
  const int stageReward = RequestManager::RequestData<int>(RequestID::GetCurStageReward);
  if (isWin) return stageReward;
  const int count = RequestManager::RequestData<int>(RequestID::GetBotCurCount);
  if (count == 0) return 0;
  // 32-bit arithmetic, wrapping rather than overflowing; the quotient is cut toward zero.
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(stageReward) *
                                                 static_cast<std::uint32_t>(countKillEnemy));
  return product / count;
}

}  // namespace game
