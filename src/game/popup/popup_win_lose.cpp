#include "game/popup/popup_win_lose.h"

#include <any>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/common/event_id.h"
#include "game/common/helper.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"

namespace game {

namespace {
constexpr float kStepSeconds = 0.5f;

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void PopupWinLose::Awake() { HideParts(); }

void PopupWinLose::OnEndHide() { HideParts(); }

void PopupWinLose::OnDisable() { EndReveal(); }

void PopupWinLose::EndReveal() {
  if (!revealing_) return;
  revealing_ = false;
  if (auto* lock = LockUIManager::Instance()) lock->UnLock();
}

void PopupWinLose::HideParts() const {
  SetActive(title, false);
  SetActive(txtReward, false);
  SetActive(rewardIcon, false);
  SetActive(rewardText ? rewardText->gameObject() : nullptr, false);
  SetActive(btnVideoReward, false);
  SetActive(txtContinue, false);
}

void PopupWinLose::OnBeginShow() {
  if (const int* reward = std::any_cast<int>(&param)) {
    money = *reward;
  } else {
    engine::Log::Error("PopupWinLose: " + PopupID + " was shown without an int reward");
    money = 0;
  }
  if (title) rootPosTitle = title->transform()->Position();
  if (auto* lock = LockUIManager::Instance()) lock->Lock();
  revealing_ = true;
  StartCoroutine(Reveal());
  // The triple-reward button's countdown is set up here once the reward video exists.
}

engine::Routine PopupWinLose::Reveal() {
  if (title) {
    title->SetActive(true);
    engine::Transform* t = title->transform();
    t->SetPosition(engine::Vector3{0, 0, 0});
    t->SetLocalScale(engine::Vector3{1.5f, 1.5f, 1.5f});
    engine::tweens::DOMove(t, rootPosTitle, kStepSeconds);
    auto scale = engine::tweens::DOScale(t, 1.0f, kStepSeconds);
    scale->SetEase(engine::Ease::InExpo);
    co_yield scale->WaitForCompletion();
  }

  SetActive(txtReward, true);
  SetActive(rewardIcon, true);
  if (rewardText) {
    rewardText->gameObject()->SetActive(true);
    engine::WeakRef<engine::Text> text(rewardText);
    auto counted = std::make_shared<float>(0.0f);
    auto count = engine::tweens::To<float>([counted] { return *counted; }, [counted](float v) { *counted = v; },
                                           static_cast<float>(money), kStepSeconds);
    count->SetLink(rewardText->gameObject());
    count->OnUpdate([text, counted] {
      if (text) text->SetText(Helper::ToAbbreviateNumber(std::ceil(*counted)));
    });
    co_yield count->WaitForCompletion();
  }

  if (btnVideoReward) {
    btnVideoReward->SetActive(true);
    btnVideoReward->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    auto pop = engine::tweens::DOScale(btnVideoReward->transform(), 1.0f, kStepSeconds);
    pop->SetEase(engine::Ease::OutBack);
    co_yield pop->WaitForCompletion();
  }

  SetActive(txtContinue, true);
  EndReveal();
}

void PopupWinLose::OnClickContinue() { ContinueAsync().Forget(); }

engine::Task<> PopupWinLose::ContinueAsync() {
  PopupManager* manager = PopupManager::Instance();
  // A second press while the popup is already closing must not grant the reward again.
  const PopupController* controller = manager ? manager->Find(PopupID) : nullptr;
  if (!controller || !controller->isShow) co_return;
  // The continue interstitial is awaited here once the ad adapter is installed.
  const int granted = money;
  if (auto player = PlayerVM::Instance().Player()) {
    player->Coin() = player->Coin().Value() + granted;
    player->SaveAll();
  }
  manager->HidePopup(PopupID);
  const engine::Vector3 from = transform()->Position();
  std::function<void()> afterReady = [granted, from] {
    if (granted <= 0) return;
    if (auto* bar = PlayerUIController::Instance()) bar->PlayCoinFX(0, engine::Vector2{from.x, from.y});
  };
  manager->ShowPopup(Constans::PopupID::PopupReadyStart, std::vector<std::any>{EventID::OnEndGame, afterReady});
}

}  // namespace game
