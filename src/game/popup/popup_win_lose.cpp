/*
 * Runs the battle result popup from showing to payout. Showing stores the reward in `money`, locks
 * the interface and plays the reveal, whose end or interruption lifts the lock. Continue may play
 * an interstitial, then pays out `money`, hides the popup and opens the get-ready one. The video
 * button triples `money` first and then takes the same continue path, so coins are granted in one
 * place only.
 */
#include "game/popup/popup_win_lose.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/checked_math.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/common/event_id.h"
#include "game/common/helper.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player/ui/cooldown_button.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/loading_manager.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

namespace {
constexpr float kStepSeconds = 0.5f;

// Tolerates null, so a popup lacking some of the parts still works.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ShowLoading(bool show) {
  if (auto* loading = LoadingManager::Instance()) show ? loading->Show() : loading->Hide();
}

/// The reward times the video factor, held at the int range.
int CheckedTriple(int money) {
  // Widened before multiplying, as the product may not fit an int: 1,000,000,000 times 3 is
  // 3,000,000,000, which is then held at 2,147,483,647.
  const long long tripled = static_cast<long long>(money) * PopupWinLose::kVideoRewardFactor;
  return static_cast<int>(
      std::clamp<long long>(tripled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void PopupWinLose::Awake() { HideParts(); }

void PopupWinLose::OnEndHide() { HideParts(); }

void PopupWinLose::OnDisable() { EndReveal(); }

// Reached from the end of the reveal and from OnDisable. The flag lets only the first of them
// unlock, so disabling the popup after a finished reveal leaves alone a lock somebody else may
// have raised since.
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
  // The pointer form of any_cast yields null instead of throwing, and it matches the exact type: a
  // long or a float counts as no reward. The popup then still opens, with 0 coins, so the player
  // can continue.
  if (const int* reward = std::any_cast<int>(&param)) {
    money = *reward;
  } else {
    engine::Log::Error("PopupWinLose: " + PopupID + " was shown without an int reward");
    money = 0;
  }
  continuing_ = false;
  // Must be read before the reveal starts, since that moves the title to the world origin and
  // needs this position as its target.
  if (title) rootPosTitle = title->transform()->Position();
  if (auto* lock = LockUIManager::Instance()) lock->Lock();
  // Set before the coroutine starts, so that EndReveal finds it whenever the reveal ends.
  revealing_ = true;
  StartCoroutine(Reveal());
  SetUpVideoRewardButton();
}

void PopupWinLose::SetUpVideoRewardButton() {
  if (!doubleCoinButton) return;
  const int cooldown = zunbo::ZunboSupport::GetAdCountDownInfo(kDoubleRewardCD);
  // The button may call back after the popup is destroyed, so the callback holds a weak reference
  // and checks it.
  const engine::WeakRef<PopupWinLose> self(this);
  doubleCoinButton->DoInitialize(
      kVideoRewardLabel, cooldown,
      [self] {
        if (self) self->SetUpVideoRewardButton();
      },
      "");
}

// Plays its steps one after another, each yield waiting for a tween. With all parts present and a
// reward above 0 the lock lasts about 1.5 s: title, count and video button at 0.5 s each. Without
// a reward the last step drops out, leaving about 1 s.
engine::Routine PopupWinLose::Reveal() {
  if (title) {
    title->SetActive(true);
    engine::Transform* t = title->transform();
    t->SetPosition(engine::Vector3{0, 0, 0});
    t->SetLocalScale(engine::Vector3{1.5f, 1.5f, 1.5f});
    engine::tweens::DOMove(t, rootPosTitle, kStepSeconds);
    auto scale = engine::tweens::DOScale(t, 1.0f, kStepSeconds);
    scale->SetEase(engine::Ease::InExpo);
    // The move lasts just as long as the scaling, so waiting for one covers both.
    co_yield scale->WaitForCompletion();
  }

  SetActive(txtReward, true);
  SetActive(rewardIcon, true);
  if (rewardText) {
    rewardText->gameObject()->SetActive(true);
    engine::WeakRef<engine::Text> text(rewardText);
    // Shared by the tween's getter, its setter and the update callback, so the value lives as long
    // as any of them.
    auto counted = std::make_shared<float>(0.0f);
    auto count = engine::tweens::To<float>([counted] { return *counted; }, [counted](float v) { *counted = v; },
                                           static_cast<float>(money), kStepSeconds);
    count->SetLink(rewardText->gameObject());
    count->OnUpdate([text, counted] {
      // Rounded up so that whole coins show during the count: 12.3 reads as 13. Only the display
      // goes through float; the grant uses the int `money`.
      if (text) text->SetText(Helper::ToAbbreviateNumber(std::ceil(*counted)));
    });
    co_yield count->WaitForCompletion();
  }

  // Three times nothing is nothing: the video is offered only for a reward to multiply.
  if (btnVideoReward && money > 0) {
    btnVideoReward->SetActive(true);
    btnVideoReward->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    auto pop = engine::tweens::DOScale(btnVideoReward->transform(), 1.0f, kStepSeconds);
    pop->SetEase(engine::Ease::OutBack);
    co_yield pop->WaitForCompletion();
  }

  SetActive(txtContinue, true);
  // Comes after the continue button appears, so the interface is unlocked only once the whole
  // popup is in place.
  EndReveal();
}

void PopupWinLose::OnClickContinue() { ContinueAsync().Forget(); }

engine::Task<> PopupWinLose::ContinueAsync() {
  PopupManager* manager = PopupManager::Instance();
  // A second press while the popup is already closing must not grant the reward again.
  const PopupController* controller = manager ? manager->Find(PopupID) : nullptr;
  // The flag covers the time the interstitial plays, while the popup still counts as shown. Only
  // the next OnBeginShow clears it.
  if (!controller || !controller->isShow || continuing_) co_return;
  continuing_ = true;
  const engine::WeakRef<PopupWinLose> self(this);
  auto interstitial = ContinueInterstitialAsync();
  co_await interstitial;
  // The scene may have gone, or the popup been closed, while the ad played.
  manager = PopupManager::Instance();
  controller = manager ? manager->Find(PopupID) : nullptr;
  // `self` is tested first because everything after it, `money` included, reads members of this
  // object.
  if (!self || !controller || !controller->isShow) co_return;
  const int granted = money;
  if (auto player = PlayerVM::Instance().Player()) {
    player->Coin() = engine::CheckedMath::AddSaturated(player->Coin().Value(), granted);
    player->SaveAll();
  }
  manager->HidePopup(PopupID);
  const engine::Vector3 from = transform()->Position();
  // Captures the amount and position by value, since it may run when this popup is hidden or gone.
  // A reward of 0 plays no coin effect.
  std::function<void()> afterReady = [granted, from] {
    if (granted <= 0) return;
    if (auto* bar = PlayerUIController::Instance()) bar->PlayCoinFX(0, engine::Vector2{from.x, from.y});
  };
  manager->ShowPopup(Constans::PopupID::PopupReadyStart, std::vector<std::any>{EventID::OnEndGame, afterReady});
}

engine::Task<> PopupWinLose::ContinueInterstitialAsync() const {
  // A player who bought no-ads gets no interstitial.
  if (isShowReward || GameManager::BuyNoAds() || zunbo::ZunboSupport::GetAdCountDownInfo(kBackToMainCD) > 0) co_return;
  ShowLoading(true);
  auto shown = zunbo::ZunboSupport::ShowInterstitialAdAsync(kInterstitialPlacement, kBackToMainCD);
  (void)co_await shown;  // shown or not, the reward follows
  ShowLoading(false);
}

void PopupWinLose::OnClickVideoReward() { VideoRewardAsync().Forget(); }

// Offline, or without a completed video, the player gets a notice and `money` stays as it was, so
// the plain reward can still be collected.
engine::Task<> PopupWinLose::VideoRewardAsync() {
  if (!GameManager::IsOnline()) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNotication(Notices::kNoInternet);
    co_return;
  }
  const engine::WeakRef<PopupWinLose> self(this);
  ShowLoading(true);
  auto video = zunbo::ZunboSupport::ShowVideoRewardAsync(zunbo::RewardAdsPosition::Normal, kDoubleRewardCD, "");
  const zunbo::ZunboResutlAds result = co_await video;
  // Lowered before the check of `self`, so the overlay goes away even if the popup did not survive
  // the video.
  ShowLoading(false);
  if (!self) co_return;
  if (!result.isSuccess) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNoAds();
    co_return;
  }
  SetUpVideoRewardButton();
  if (btnVideoReward) btnVideoReward->SetActive(false);
  // Both this flag and the new amount must be set before continuing: the flag skips the
  // interstitial, and the grant reads `money`. A reward of 50 is paid as 150.
  isShowReward = true;
  money = CheckedTriple(money);
  ContinueAsync().Forget();
}

}  // namespace game
