/*
 * Sells meat for gems. The label and the button's state follow the player's age and gems through
 * bound handlers, while a click runs an asynchronous purchase. That purchase checks the gems
 * again, waits for the spending to succeed and only then adds the meat.
 */
#include "game/gameplay/player/buy_meat.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/gameplay/game_manager.h"
#include "game/masterdata/reward_meat_data.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/popup/notices.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

engine::Delegate<void(int)> AgeHandler(BuyMeat* self) { return {self, &BuyMeat::SetMeatReward}; }
engine::Delegate<void(int)> GemHandler(BuyMeat* self) { return {self, &BuyMeat::CheckCanBuy}; }

// Without a reward table the reward is 0.
int MeatReward(int age) {
  const RewardMeatData* table = RewardMeatData::Instance();
  return table ? table->GetRewardMeat(age) : 0;
}

void ShowNotice(const char* description) {
  if (auto* popups = PopupManager::Instance()) popups->ShowNotication(description);
}

}  // namespace

void BuyMeat::Start() {
  player = PlayerVM::Instance().Player();
  if (auto* button = buttonMeat.get()) button->onClick.AddListener({this, &BuyMeat::Buy});
  if (!player) return;
  player->Age().OnBind(AgeHandler(this));
  player->Gem().OnBind(GemHandler(this));
  // Set only once a player was found, which is why OnDestroy can use player without a null check.
  _bound = true;
  // Applies the current values now instead of waiting for the next change.
  SetMeatReward(player->Age().Value());
  CheckCanBuy(player->Gem().Value());
}

void BuyMeat::OnDestroy() {
  if (!_bound) return;
  player->Age().UnBind(AgeHandler(this));
  player->Gem().UnBind(GemHandler(this));
}

void BuyMeat::SetMeatReward(int age) const {
  if (auto* text = txtMeat.get()) text->SetText(Helper::ToAbbreviateNumber(MeatReward(age)));
}

void BuyMeat::CheckCanBuy(int money) const {
  // With a price of 10, 9 gems disable the button and 10 enable it.
  if (auto* button = buttonMeat.get()) button->SetInteractable(money > kGemPrice - 1);
}

void BuyMeat::Buy() { OnClickBuy().Forget(); }

engine::Task<> BuyMeat::OnClickBuy() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->HasInternet() || !zunbo::ZunboSupport::IsLoggeds()) {
    ShowNotice(Notices::kNoInternet);
    co_return;
  }
  // The local pointer keeps the player alive across the wait, during which this component may be
  // destroyed.
  auto buyer = player;
  if (!buyer || buyer->Gem().Value() <= kGemPrice - 1) co_return;
  // Only the failure notice depends on the component still existing; gems already spent yield
  // their meat even if the component is gone.
  const engine::WeakRef<BuyMeat> self(this);
  const auto result = co_await buyer->UseGem(kGemPrice);
  if (result.isSuccess) {
    auto meat = MeatVM::Instance().Meat();
    // The age is read after the wait, so the reward is that of the age at this moment.
    meat->amount() = meat->amount().Value() + MeatReward(buyer->Age().Value());
  } else if (self) {
    ShowNotice(Notices::kSomethingWrong);
  }
}

void BuyMeat::OpenShop() {
  if (auto* popups = PopupManager::Instance()) popups->ShowPopup(Constans::PopupID::PopupShop);
}

}  // namespace game
