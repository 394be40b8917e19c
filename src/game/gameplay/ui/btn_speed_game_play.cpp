/*
 * Sells a faster game speed for gems. The component listens to the battle-start event and to the
 * player's gem count, and both lead to OnChangeMoney, which decides whether the button can be
 * clicked. A click starts a coroutine that checks connection and login and waits for the gem
 * payment; only a successful payment changes the time scale and hides the button until the next
 * battle start.
 */
#include "game/gameplay/ui/btn_speed_game_play.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/model/player.h"
#include "game/popup/notices.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

engine::Delegate<void(std::any)> StartHandler(BtnSpeedGamePlay* self) { return {self, &BtnSpeedGamePlay::OnStartGame}; }
engine::Delegate<void(int)> GemHandler(BtnSpeedGamePlay* self) { return {self, &BtnSpeedGamePlay::OnChangeMoney}; }

}  // namespace

void BtnSpeedGamePlay::Awake() {
  if (auto* b = button.get()) b->onClick.AddListener({this, &BtnSpeedGamePlay::Click});
  EventManager::Resgister(EventID::OnStartGame, StartHandler(this));
  if (auto player = PlayerVM::Instance().Player()) {
    // _bound remembers that a player existed here, so OnDestroy does not unbind a handler that was
    // never bound.
    player->Gem().OnBind(GemHandler(this));
    _bound = true;
    OnChangeMoney(player->Gem().Value());
  }
}

void BtnSpeedGamePlay::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, StartHandler(this));
  if (!_bound) return;
  if (auto player = PlayerVM::Instance().Player()) player->Gem().UnBind(GemHandler(this));
}

void BtnSpeedGamePlay::OnStartGame(const std::any& /*obj*/) const {
  if (auto* b = button.get()) b->gameObject()->SetActive(true);
  if (auto player = PlayerVM::Instance().Player()) OnChangeMoney(player->Gem().Value());
}

void BtnSpeedGamePlay::OnChangeMoney(int money) const {
  // With a price of 10 this tests money > 9: 9 gems disable the button, 10 enable it.
  if (auto* b = button.get()) b->SetInteractable(money > kGemPrice - 1);
}

void BtnSpeedGamePlay::Click() { OnClickSpeed().Forget(); }

engine::Task<> BtnSpeedGamePlay::OnClickSpeed() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->HasInternet() || !zunbo::ZunboSupport::IsLoggeds()) {
    if (auto* popups = PopupManager::Instance()) popups->ShowNotication(Notices::kNoInternet);
    co_return;
  }
  auto player = PlayerVM::Instance().Player();
  if (!player) co_return;
  // The component may be destroyed while the payment is pending, so its button is touched
  // afterwards only if this reference still holds.
  const engine::WeakRef<BtnSpeedGamePlay> self(this);
  const auto result = co_await player->UseGem(kGemPrice);
  if (!result.isSuccess) co_return;
  engine::Time::SetTimeScale(kSpeedScale);
  if (self) {
    if (auto* b = button.get()) b->gameObject()->SetActive(false);
  }
}

}  // namespace game
