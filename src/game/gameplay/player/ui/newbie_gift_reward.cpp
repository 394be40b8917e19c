/*
 * Turns the popup's reward event into a rewarded video and its follow-up. Awake subscribes and
 * OnDestroy unsubscribes with the same object-and-method pair; the event starts a detached task
 * that checks the connection, shows the loading screen, awaits the video and reports the outcome.
 */
#include "game/gameplay/player/ui/newbie_gift_reward.h"

#include "engine/base/delegate.h"
#include "game/gameplay/game_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_manager.h"
#include "sdk/ads/ads_first_reward_popup.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {
engine::Delegate<void()> GetHandler(NewbieGiftReward* self) { return {self, &NewbieGiftReward::GetReward}; }
}  // namespace

void NewbieGiftReward::Awake() { zunbo::AdsFirstRewardPopup::OnGetReward += GetHandler(this); }

void NewbieGiftReward::OnDestroy() { zunbo::AdsFirstRewardPopup::OnGetReward -= GetHandler(this); }

void NewbieGiftReward::GetReward() { GetRewardAsync().Forget(); }

engine::Task<> NewbieGiftReward::GetRewardAsync() {
  if (!GameManager::IsOnline()) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNotication(Notices::kNoInternet);
    co_return;
  }
  if (auto* loading = LoadingManager::Instance()) loading->Show();
  auto video = zunbo::ZunboSupport::ShowVideoRewardAsync(zunbo::RewardAdsPosition::FirstIntersitial, kCooldownType, "");
  const zunbo::ZunboResutlAds result = co_await video;
  // Singletons are looked up again after the wait, and no member of this object is used from here
  // on. Loading is hidden before the result is examined, so both outcomes clear it.
  if (auto* loading = LoadingManager::Instance()) loading->Hide();
  if (!result.isSuccess) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNoAds();
    co_return;
  }
  // Set before the close handlers run, so they already find the flag raised.
  if (auto* bar = PlayerUIController::Instance()) bar->SetWaitEarnGem(true);
  zunbo::ZunboSupport::zunboAds().OnCloseFirstRewardPopUp().Invoke();
}

}  // namespace game
