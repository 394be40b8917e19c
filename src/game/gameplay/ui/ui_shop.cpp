/*
 * Runs the shop's four reward flows as coroutines that the click entries start without awaiting.
 * Each flow checks the connection, raises the busy overlay, waits for the SDK and lowers the
 * overlay on each return path after that. Free coins are added to the player and saved here, while
 * gems from the video or an offerwall arrive only through a profile reload. The shop may be
 * destroyed during a wait, so a flow that needs it afterwards holds a weak reference.
 */
#include "game/gameplay/ui/ui_shop.h"

#include <limits>

#include "engine/base/checked_math.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/common/game_setting.h"
#include "game/common/helper.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player/ui/cooldown_button.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/fyber_offer_wall.h"

namespace game {
namespace {

void ShowBusy() {
  if (auto* loading = LoadingManager::Instance()) loading->Show();
}

void HideBusy() {
  if (auto* loading = LoadingManager::Instance()) loading->Hide();
}

}  // namespace

void UIShop::OnEnable() {
  InitFreeCoinButton();
  InitFreeGemButton();
  if (coinDailyReward) coinDailyReward->SetText(Helper::ToAbbreviateNumber(GameSetting::Instance().freeCoinReward));
}

void UIShop::InitFreeCoinButton() {
  if (!buttonFreeCoin) return;
  // The button may keep this callback beyond the call, so it captures a weak copy and does nothing
  // once the shop is gone. Otherwise it runs this method again, which reads the countdown afresh.
  const engine::WeakRef<UIShop> self(this);
  buttonFreeCoin->DoInitialize(
      kCoinReadyText, zunbo::ZunboSupport::GetAdCountDownInfo(kCoinCooldown),
      [self] {
        if (self) self->InitFreeCoinButton();
      },
      "");
}

void UIShop::InitFreeGemButton() {
  if (!buttonDiamondAds) return;
  const engine::WeakRef<UIShop> self(this);
  buttonDiamondAds->DoInitialize(
      kGemReadyText, zunbo::ZunboSupport::GetAdCountDownInfo(kGemCooldown),
      [self] {
        if (self) self->InitFreeGemButton();
      },
      kGemAmountKey);
}

bool UIShop::CheckOnline() {
  // A missing manager counts as offline, so the flow stops with the notice.
  const GameManager* manager = GameManager::Instance();
  if (manager && manager->HasInternet()) return true;
  if (auto* popups = PopupManager::Instance()) popups->ShowNotication(Notices::kNoInternet);
  return false;
}

void UIShop::OnClickCoinFree() { GetCoinFree().Forget(); }
void UIShop::OnClickGemFree() { GetGemFree().Forget(); }
void UIShop::OnClickTapjoy() { GetTapjoy().Forget(); }
void UIShop::OnClickFyber() { GetFyber().Forget(); }

engine::Task<> UIShop::GetCoinFree() {
  if (!CheckOnline()) co_return;
  ShowBusy();
  // Taken before the wait, while this object still exists; after the wait, members are reached
  // only through self.
  const engine::WeakRef<UIShop> self(this);
  const zunbo::ZunboResutlAds result = co_await zunbo::ZunboSupport::ShowVideoRewardAsync(
      zunbo::RewardAdsPosition::Normal, kCoinCooldown, "");
  if (result.isSuccess) {
    // Read once, so the flying coins and the credited coins are the same number.
    const int amount = GameSetting::Instance().freeCoinReward;
    // The flight starts first so that the counter climbs with the arriving coins. The coins are
    // earned even when the shop went away during the video; only its effects need the screen.
    if (self && self->buttonFreeCoin) {
      if (auto* bar = PlayerUIController::Instance()) {
        const engine::Vector3 from = self->buttonFreeCoin->transform()->Position();
        bar->PlayCoinFX(amount, engine::Vector2{from.x, from.y});
      }
    }
    if (auto player = PlayerVM::Instance().Player()) {
      player->Coin() = engine::CheckedMath::AddSaturated(player->Coin().Value(), amount);
      player->SaveAll();
    } else {
      engine::Log::Error("UIShop: no player to receive the free coins");
    }
    // The cooldown is read again only after a rewarded video; a failed one leaves the button as it
    // was.
    if (self) self->InitFreeCoinButton();
  } else if (auto* popups = PopupManager::Instance()) {
    popups->ShowNoAds();
  }
  HideBusy();
}

engine::Task<> UIShop::GetGemFree() {
  if (!CheckOnline()) co_return;
  ShowBusy();
  const engine::WeakRef<UIShop> self(this);
  const zunbo::ZunboResutlAds result = co_await zunbo::ZunboSupport::ShowVideoRewardAsync(
      zunbo::RewardAdsPosition::Shop, kGemCooldown, "");
  // A failed video ends here, before the bar is told to expect gems and before any reload.
  if (!result.isSuccess) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNoAds();
    HideBusy();
    co_return;
  }
  if (self) self->InitFreeGemButton();
  // The server adds the gems; the reloaded profile brings them and the bar flies the difference.
  if (auto* bar = PlayerUIController::Instance()) bar->SetWaitEarnGem(true);
  // The reload's outcome is not used: the overlay comes down once the request ends, whichever way
  // it went.
  const zunbo::ZunboResultRequest reload = co_await zunbo::ZunboSupport::RefreshUserAsync();
  (void)reload;
  HideBusy();
}

// Not a coroutine itself: it hands on the task of ShowOfferwall, so awaiting it awaits the whole
// flow.
engine::Task<> UIShop::GetTapjoy() { return ShowOfferwall(true); }

engine::Task<> UIShop::GetFyber() { return ShowOfferwall(false); }

engine::Task<> UIShop::ShowOfferwall(bool tapjoy) {
  if (!CheckOnline()) co_return;
  ShowBusy();
  bool shown = false;
  if (tapjoy) {
    auto show = zunbo::ZunboSupport::ShowTapJoyAsync();
    shown = co_await show;
  } else {
    auto show = zunbo::ZunboSupport::fyberOfferWall().ShowAsync();
    shown = co_await show;
  }
  // The offers completed there are credited on the server; the reload brings what it credited
  // so far, and the bar flies the gems it brings.
  if (shown) {
    // Set before the reload starts, so the bar is already waiting when the gems arrive.
    if (auto* bar = PlayerUIController::Instance()) bar->SetWaitEarnGem(true);
    auto reload = zunbo::ZunboSupport::RefreshUserAsync();
    (void)co_await reload;
  }
  HideBusy();
}

void UIShop::Back() {
  if (auto* screens = UIControlManager::Instance()) screens->Back(this);
  else engine::Log::Error("UIShop: no screen manager to go back");
}

}  // namespace game
