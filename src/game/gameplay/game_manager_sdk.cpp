// GameManager's SDK half: the ads and hooks installed when the scene starts, the banner around
// battles, the newbie gift offer and the connectivity watch with its reconnection.
#include <exception>

#include "engine/app/application.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/io/player_prefs.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/popup/loading_manager.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/zunbo_fyber_init.h"

namespace game {
namespace {

using Popup = zunbo::IZunboAds::PopupEvent::Handler;
using Status = zunbo::IZunboAds::StatusEvent::Handler;

}  // namespace

bool GameManager::BuyNoAds() {
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  return user && user->BuyNoAds();
}

void GameManager::ShowBottomBanner() {
  // Also after a battle: a player who bought no-ads gets no banner at any time.
  if (BuyNoAds()) return;
  zunbo::ZunboSupport::ShowBanner(zunbo::ZunboBannerPosition::BOTTOM, kBannerPlacement, zunbo::AdBannerSize::Default);
}

void GameManager::InstallSdkHooks() {
  if (BuyNoAds()) {
    CheckShowNewbieGift();
  } else if (zunbo::ZunboSupport::IsAppOpenAdAvailable()) {
    // The gift waits until the app-open ad has closed, so the two never cover each other.
    engine::WeakRef<GameManager> self(this);
    zunbo::ZunboSupport::ShowOpenAppAd([self] {
      if (self) self->CheckShowNewbieGift();
    });
    ShowBottomBanner();
  } else {
    // No app-open ad to show: its close never comes, so the gift is offered at once.
    CheckShowNewbieGift();
    ShowBottomBanner();
  }
  zunbo::ZunboSupport::RegisterCountDownPopUpInterstitialAdEvent(Popup(this, &GameManager::OnCountDownPopUpShow),
                                                                 Popup(this, &GameManager::OnCountDownPopUpClose));
  zunbo::ZunboSupport::RegisterORewardInterstitialAdEvent(Popup(this, &GameManager::OnRewardInterstitialShowing),
                                                          Status(this, &GameManager::OnRewardInterstitialWatched));
}

void GameManager::RemoveSdkHooks() {
  // The adapter outlives the scene; a handler left behind would call a destroyed controller.
  zunbo::ZunboSupport::UnRegisterCountDownPopUpInterstitialAdEvent(Popup(this, &GameManager::OnCountDownPopUpShow),
                                                                   Popup(this, &GameManager::OnCountDownPopUpClose));
  zunbo::ZunboSupport::UnRegisterORewardInterstitialAdEvent(Popup(this, &GameManager::OnRewardInterstitialShowing),
                                                            Status(this, &GameManager::OnRewardInterstitialWatched));
}

void GameManager::CheckShowNewbieGift() {
  if (engine::PlayerPrefs::GetInt(kShowNewbieGiftDialog, 0) != 0) return;
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  if (!user || !user->FirstRewardAdStatus() || user->HasGotFistRewardAd()) return;
  zunbo::ZunboSupport::ShowPopUpFirstReward();
  engine::PlayerPrefs::SetInt(kShowNewbieGiftDialog, 1);
  (void)engine::PlayerPrefs::Save();
}

void GameManager::OnRewardInterstitialShowing() {
  if (auto* loading = LoadingManager::Instance()) loading->Show();
}

void GameManager::OnRewardInterstitialWatched(bool watched) {
  if (auto* loading = LoadingManager::Instance()) loading->Hide();
  // The server grants the reward; the reload brings it into the profile.
  if (watched) RefreshAfterRewardAsync().Forget();
}

engine::Task<> GameManager::RefreshAfterRewardAsync() {
  auto refresh = zunbo::ZunboSupport::RefreshUserAsync();
  (void)co_await refresh;
}

bool GameManager::CheckInternet() const {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

engine::Routine GameManager::WatchInternet() {
  _hasInternet = CheckInternet();
  for (;;) {
    co_yield engine::WaitForSeconds{kInternetCheckInterval};
    const bool now = CheckInternet();
    if (now == _hasInternet) continue;
    _hasInternet = now;
    if (now) ReconnectAsync().Forget();
    else EventManager::Emit(EventID::InternetDisconnected);
  }
}

engine::Task<zunbo::ZunboResultRequest> GameManager::ReloadOrLogInAsync() {
  if (zunbo::ZunboSupport::IsLoggeds()) {
    auto refresh = zunbo::ZunboSupport::RefreshUserAsync();
    zunbo::ZunboResultRequest reloaded = co_await refresh;
    // Only a session that lapsed meanwhile needs a new login; any other failure (a refusal, no
    // answer) is the reconnection's failure.
    if (!zunbo::ZunboLoginSupport::NeedsLogin(reloaded)) co_return reloaded;
  }
  auto login = zunbo::ZunboSupport::LoginAsync();
  zunbo::ZunboResultRequest loggedIn = co_await login;
  // A login without a server answer builds a profile from the local save but is no session.
  if (loggedIn.isSuccess && !zunbo::ZunboSupport::IsLoggeds()) loggedIn.isSuccess = false;
  co_return loggedIn;
}

engine::Task<> GameManager::ReconnectAsync() {
  const auto alive = GetCancellationTokenOnDestroy();
  const int serial = ++reconnections_;
  zunbo::ZunboResultRequest outcome;
  try {
    auto reload = ReloadOrLogInAsync();
    outcome = co_await reload;
  } catch (const std::exception& e) {
    outcome = zunbo::ZunboResultRequest::CreateResultFail(e.what());
  }
  // A scene gone meanwhile hears nothing; a newer reconnection (the network went and came back
  // meanwhile) decides instead of this one.
  if (alive.IsCancellationRequested() || serial != reconnections_) co_return;
  if (!outcome.isSuccess) {
    engine::Log::Error("GameManager: the reconnection failed (" + outcome.message + "); trying again");
    _hasInternet = false;  // the watch sees the network as new and reconnects again
    co_return;
  }
  // The profile may carry offerwall settings it did not have before; a new session needs them too.
  zunbo::ZunboFyberInit::Instance().Init();
  zunbo::ZunboSupport::InitTapJoy();
  // A connection lost again meanwhile is not announced back.
  if (!_hasInternet) co_return;
  EventManager::Emit(EventID::InternetConnected, ProfileReloaded{});
}

}  // namespace game
