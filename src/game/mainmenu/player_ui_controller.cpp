/*
 * Keeps the currency counters in step with the player's observable values, except while a flight
 * is filling one of them. Start binds the counters; PlayFX raises a flag that makes OnCoinChange
 * or OnGemChange leave the text alone, and OnArrived counts it up until the last icon brings back
 * the player's own value. New gem totals from the profile come in through OnUserReload. OnDestroy
 * takes back the subscriptions made in Awake and Start.
 */
#include "game/mainmenu/player_ui_controller.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/fly_money_ui.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

namespace {
using IntListener = engine::Delegate<void(int)>;

void SetCounter(engine::Text* text, int value) {
  if (text) text->SetText(Helper::ToAbbreviateNumber(value));
}
}  // namespace

void PlayerUIController::Awake() {
  _instance = this;
  // Kept so that OnDestroy can tell whether the profile subscribed to here is still the current
  // one.
  user_ = zunbo::ZunboSupport::GetUser();
  if (user_) user_->onReLoadUser.Add(engine::Delegate<void()>(this, &PlayerUIController::OnUserReload));
}

void PlayerUIController::Start() {
  // Held so that OnDestroy unbinds from the very player bound here, even if PlayerVM hands out
  // another one later.
  player_ = PlayerVM::Instance().Player();
  if (!player_) return;
  player_->Coin().OnBind(IntListener(this, &PlayerUIController::OnCoinChange));
  player_->Gem().OnBind(IntListener(this, &PlayerUIController::OnGemChange));
  player_->levelMapCurrent().OnBind(IntListener(this, &PlayerUIController::OnMapChange));
  OnCoinChange(player_->Coin().Value());
  OnGemChange(player_->Gem().Value());
  OnMapChange(player_->levelMapCurrent().Value());
}

void PlayerUIController::OnDisable() {
  // Disabling can cut a flight short before the last arrival clears its flag; without this reset
  // the counter would go on ignoring changes.
  flyingCoin = false;
  flyingGem = false;
}

void PlayerUIController::OnDestroy() {
  if (player_) {
    // These delegates are built anew, so each must name the same object and method as its
    // counterpart in Start.
    player_->Coin().UnBind(IntListener(this, &PlayerUIController::OnCoinChange));
    player_->Gem().UnBind(IntListener(this, &PlayerUIController::OnGemChange));
    player_->levelMapCurrent().UnBind(IntListener(this, &PlayerUIController::OnMapChange));
  }
  // A profile replaced since (a new login) took its subscriptions with it.
  if (user_ && zunbo::ZunboSupport::GetUser() == user_)
    user_->onReLoadUser.Remove(engine::Delegate<void()>(this, &PlayerUIController::OnUserReload));
  // Another bar may have registered itself meanwhile, and its registration must stay.
  if (_instance.get() == this) _instance = nullptr;
}

void PlayerUIController::OnCoinChange(int value) const {
  if (!flyingCoin) SetCounter(coin, value);
}

void PlayerUIController::OnGemChange(int value) const {
  if (!flyingGem) SetCounter(gem, value);
}

void PlayerUIController::OnMapChange(int value) const {
  // The stored number is zero-based: 0 is shown as "MAP 1".
  if (map) map->SetText("MAP " + std::to_string(value + 1));
}

void PlayerUIController::OnUserReload() {
  zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  auto player = PlayerVM::Instance().Player();
  if (!user || !player) return;
  const int gems = user->Money();
  // The flight has to start before the new total is stored. Going from 100 to 150 gems, PlayFX
  // takes 100 as the starting number, flies 50 and raises flyingGem, so the assignment below does
  // not jump the counter straight to 150.
  if (WaitEarnGem() && gems != player->Gem().Value()) {
    const engine::Vector3 from = transform()->Position();
    PlayDiamondFX(gems - player->Gem().Value(), engine::Vector2{from.x, from.y});
  }
  player->Gem() = gems;
}

void PlayerUIController::PlayCoinFX(int amount, engine::Vector2 screenPoint) { PlayFX(false, amount, screenPoint, {}); }

void PlayerUIController::PlayDiamondFX(int amount, engine::Vector2 screenPoint, std::function<void()> callback) {
  PlayFX(true, amount, screenPoint, std::move(callback));
}

bool PlayerUIController::ScreenPointToLocal(engine::Vector2 screenPoint, engine::Vector2& local) const {
  if (!containerRect) return false;
  const engine::Transform* t = containerRect->transform();
  const engine::Vector3 scale = t->LossyScale();
  // An axis scaled to zero has no inverse, so there is no local point to give.
  if (scale.x == 0 || scale.y == 0) return false;
  const engine::Vector3 p = t->InverseTransformPoint(engine::Vector3{screenPoint.x, screenPoint.y, 0});
  local = engine::Vector2{p.x, p.y};
  return true;
}

void PlayerUIController::PlayFX(bool gems, int amount, engine::Vector2 screenPoint, std::function<void()> callback) {
  FlyMoneyUI* effect = gems ? flyDiamondUI : flyCoinUI;
  auto player = PlayerVM::Instance().Player();
  engine::Vector2 local;
  // Checked before the flag is raised: without a flight no arrival would lower it again, and the
  // counter would stop following the player.
  if (!effect || !player || !ScreenPointToLocal(screenPoint, local)) return;
  (gems ? flyingGem : flyingCoin) = true;
  // Shared, because the handler is copied for the icons and the copies must add to one running
  // number.
  auto shown = std::make_shared<int>(gems ? player->Gem().Value() : player->Coin().Value());
  effect->gameObject()->SetActive(true);
  engine::WeakRef<PlayerUIController> self(this);
  effect->Show(amount, local, {}, [self, gems, shown, callback = std::move(callback)](int addAmount, bool isLast) {
    // The last share is left out, since OnArrived then shows the player's own value instead of the
    // sum.
    if (!isLast) *shown += addAmount;
    if (self) self->OnArrived(gems, *shown, isLast, callback);
  });
}

void PlayerUIController::OnArrived(bool gems, int shown, bool isLast, const std::function<void()>& callback) {
  engine::Text* counter = gems ? gem : coin;
  if (!isLast) {
    SetCounter(counter, shown);
    return;
  }
  auto player = PlayerVM::Instance().Player();
  (gems ? flyingGem : flyingCoin) = false;
  if (player) SetCounter(counter, gems ? player->Gem().Value() : player->Coin().Value());
  FlyMoneyUI* effect = gems ? flyDiamondUI : flyCoinUI;
  if (effect) effect->gameObject()->SetActive(false);
  // Runs last, with the flag lowered and the effect switched off, so a callback that starts
  // another gem flight is not undone by the lines above.
  if (gems && callback) callback();
}

void PlayerUIController::OpenOpupSeting() {
  if (auto* manager = PopupManager::Instance()) manager->ShowPopup(Constans::PopupID::PopupSetting);
}

void PlayerUIController::OpenShop() {
  const GameManager* game = GameManager::Instance();
  // A missing GameManager counts as no battle and leads to the shop screen.
  if (game && game->isPlayGame) {
    if (auto* manager = PopupManager::Instance()) manager->ShowPopup(Constans::PopupID::PopupShop);
  } else if (auto* screens = UIControlManager::Instance()) {
    screens->OpenShop();
  }
}

}  // namespace game
