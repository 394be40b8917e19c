/*
 * Handles the home screen's buttons and keeps its newbie gift button in step with the player's
 * profile. Navigation goes to the screen manager, and play goes to a popup that is handed the
 * start event. Ads, the first-reward popup and reconnection all lead to the same refresh, usually
 * after a profile reload. The asynchronous work is started without being awaited, so each task
 * must cope with the screen being destroyed while it waits.
 */
#include "game/gameplay/ui/ui_home.h"

#include <any>
#include <typeinfo>
#include <vector>

#include "engine/async/task_awaiters.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "game/common/event_id.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player/ui/auto_show_button.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

void UIHome::StartGame() {
  auto* popups = PopupManager::Instance();
  if (!popups) {
    engine::Log::Error("UIHome: no popup manager to start the battle");
    return;
  }
  // The popup receives the event id first and an empty value second, and this order is part of the
  // call.
  popups->ShowPopup(Constans::PopupID::PopupReadyStart, std::vector<std::any>{EventID::OnStartGame, std::any()});
}

namespace {
UIControlManager* Screens() {
  // Looked up on each click, so no pointer to a manager is kept between scenes.
  UIControlManager* screens = UIControlManager::Instance();
  if (!screens) engine::Log::Error("UIHome: no screen manager to open a screen");
  return screens;
}
}  // namespace

void UIHome::OpenShop() {
  if (auto* screens = Screens()) screens->OpenShop();
}

void UIHome::OpenUpgrade() {
  if (auto* screens = Screens()) screens->OpenUpgrade();
}

void UIHome::OpenRearch() {
  if (auto* screens = Screens()) screens->OpenResearch();
}

engine::Routine UIHome::OnShow() {
  // Not awaited, because the wait for a profile has no time limit and would hold up the show
  // routine.
  RefreshNewbieGiftButton().Forget();
  co_yield engine::NextFrame{};
}

engine::Routine UIHome::OnHide() { co_yield engine::NextFrame{}; }

namespace {
using Popup = zunbo::IZunboAds::PopupEvent::Handler;
using Status = zunbo::IZunboAds::StatusEvent::Handler;

engine::Delegate<void(std::any)> Reconnected(UIHome* home, void (UIHome::*method)(const std::any&)) {
  return {home, method};
}

void ShowLoading(bool show) {
  if (auto* loading = LoadingManager::Instance()) show ? loading->Show() : loading->Hide();
}

void Notice(const char* text) {
  if (auto* popups = PopupManager::Instance()) popups->ShowNotication(text);
}

void ExpectGems() {
  if (auto* bar = PlayerUIController::Instance()) bar->SetWaitEarnGem(true);
}
}  // namespace

void UIHome::Awake() {
  // These handlers stay registered from Awake to OnDestroy, so ad results still arrive while the
  // screen is inactive. The reconnect listener, by contrast, follows enable and disable.
  zunbo::ZunboSupport::RegisterFirstRewardPopUpInterstitialAdEvent(Popup(this, &UIHome::OnCloseFirstRewardPopUp));
  zunbo::ZunboSupport::RegisterORewardInterstitialAdEvent(Popup(this, &UIHome::OnRewardInterstitialShowing),
                                                          Status(this, &UIHome::OnRewardInterstitialWatched));
}

void UIHome::OnDestroy() {
  // The delegates are rebuilt with the same target and methods as in Awake, so they match the
  // registered ones.
  zunbo::ZunboSupport::UnRegisterFirstRewardPopUpInterstitialAdEvent(Popup(this, &UIHome::OnCloseFirstRewardPopUp));
  zunbo::ZunboSupport::UnRegisterORewardInterstitialAdEvent(Popup(this, &UIHome::OnRewardInterstitialShowing),
                                                            Status(this, &UIHome::OnRewardInterstitialWatched));
}

void UIHome::OnEnable() {
  RefreshNewbieGiftButton().Forget();
  EventManager::Resgister(EventID::InternetConnected, Reconnected(this, &UIHome::OnReconnectedInternet));
}

void UIHome::OnDisable() {
  EventManager::UnResgister(EventID::InternetConnected, Reconnected(this, &UIHome::OnReconnectedInternet));
}

engine::Task<> UIHome::RefreshNewbieGiftButton() {
  auto token = GetCancellationTokenOnDestroy();
  // Ends with a cancellation (and no effect) when the home screen is destroyed first.
  auto hasProfile = engine::WaitUntilAsync([] { return zunbo::ZunboSupport::GetUser() != nullptr; }, token);
  co_await hasProfile;
  // The profile is fetched again after the wait and tested for null. The button shows when the
  // gift is on offer and not yet taken; an offered gift already taken gives false and hides it.
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  const bool offered = user && user->FirstRewardAdStatus() && !user->HasGotFistRewardAd();
  if (auto* button = newbieGiftButton.get()) button->SetActive(offered);
}

engine::Task<> UIHome::ReloadAndRefreshAsync() {
  // The reload is not tied to this screen's lifetime, so the weak reference shows afterwards
  // whether the screen still exists.
  const engine::WeakRef<UIHome> self(this);
  auto reload = zunbo::ZunboSupport::RefreshUserAsync();
  (void)co_await reload;  // a failed reload leaves the profile as it was
  if (self) RefreshNewbieGiftButton().Forget();
}

void UIHome::OpenNewbieGift() { zunbo::ZunboSupport::ShowPopUpFirstReward(); }

void UIHome::OnClickButtonOnlineReward() { OnlineRewardAsync().Forget(); }

// After the first wait this uses only locals and static helpers, never a member, so it can finish
// even if the home screen has been destroyed.
engine::Task<> UIHome::OnlineRewardAsync() const {
  if (!GameManager::IsOnline()) {
    Notice(Notices::kNoInternet);
    co_return;
  }
  AutoShowButton* gift = onlineGiftButton.get();
  if (!gift) {
    engine::Log::Error("UIHome: no online gift button");
    co_return;
  }
  // The video can outlast the scene, so the button is held weakly and tested again before it is
  // locked.
  const engine::WeakRef<AutoShowButton> button(gift);
  // Every path from here on has to hide the loading display again, the failed video included.
  ShowLoading(true);
  auto video = zunbo::ZunboSupport::ShowVideoRewardAsync(zunbo::RewardAdsPosition::Shop, gift->CDType(), "");
  const zunbo::ZunboResutlAds result = co_await video;
  if (!result.isSuccess) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNoAds();
    ShowLoading(false);
    co_return;
  }
  if (button) {
    button->Lock(true);
    button->Hide();  // back when the cooldown the server set has run out
  }
  // The server grants the gems; the reload brings them and the currency bar flies them.
  ExpectGems();
  // The currency bar is told to expect gems before the reload starts, so it is already waiting
  // when the new amount arrives.
  auto reload = zunbo::ZunboSupport::RefreshUserAsync();
  (void)co_await reload;
  ShowLoading(false);
}

// Only the payload's type is examined. An empty payload reports the type void, so it takes the
// full reload like any other value.
void UIHome::OnReconnectedInternet(const std::any& parameters) {
  // The reconnection reloaded the profile just before announcing it: one reload is enough.
  if (parameters.type() == typeid(ProfileReloaded)) RefreshNewbieGiftButton().Forget();
  else ReloadAndRefreshAsync().Forget();
}

// Whether the gift was taken is read from the profile, so the profile has to be reloaded before
// the button can change.
void UIHome::OnCloseFirstRewardPopUp() { ReloadAndRefreshAsync().Forget(); }

void UIHome::OnRewardInterstitialShowing() { ShowLoading(true); }

// Ends the loading display begun when the interstitial opened, whatever the result. A failure
// while online shows no notice.
void UIHome::OnRewardInterstitialWatched(bool result) {
  ShowLoading(false);
  if (result) {
    ExpectGems();
    ReloadAndRefreshAsync().Forget();
  } else if (!GameManager::IsOnline()) {
    Notice(Notices::kNoInternet);
  }
}

}  // namespace game
