/*
 * Keeps the upgrade badge in step with the player's coins, levels, age and unit unlocks. Each
 * binding leads to CheckMoney, either directly with the new coin value or through Recheck, which
 * reads the current one. CheckMoney then switches this component's own object on or off. The
 * bindings last from Awake to OnDestroy, so a hidden badge can still be lit again.
 */
#include "game/gameplay/player/ui/show_noti_uprade.h"

#include "engine/core/game_object.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/masterdata/evolution_info.h"
#include "game/masterdata/upgrade_info.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {
using IntAction = Bindable<int>::Action;
}  // namespace

void ShowNotiUprade::Awake() {
  player = PlayerVM::Instance().Player();
  if (!player) return;
  player->Coin().OnBind(IntAction(this, &ShowNotiUprade::CheckMoney));
  player->FoodUpgrade().OnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  player->HpBaseUpgrade().OnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  player->Age().OnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  ArmyUnlockVM& unlocks = ArmyUnlockVM::Instance();
  unlocks.OnBind({this, &ShowNotiUprade::OnArmyChange});
  for (const auto& record : unlocks.GetModels()) record->isOpen().OnBind({this, &ShowNotiUprade::OnUnlockChange});
  // Stays false when there was no player, which makes OnDestroy skip the releases and never
  // dereference the null pointer.
  bound_ = true;
  CheckMoney(player->Coin().Value());
}

void ShowNotiUprade::OnDestroy() {
  if (!bound_) return;
  bound_ = false;
  // Each release rebuilds the action from the same object and method that Awake bound; the two
  // lists must stay matched, or a model would keep calling a destroyed badge.
  player->Coin().UnBind(IntAction(this, &ShowNotiUprade::CheckMoney));
  player->FoodUpgrade().UnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  player->HpBaseUpgrade().UnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  player->Age().UnBind(IntAction(this, &ShowNotiUprade::OnLevelChange));
  ArmyUnlockVM& unlocks = ArmyUnlockVM::Instance();
  unlocks.Unbind({this, &ShowNotiUprade::OnArmyChange});
  for (const auto& record : unlocks.GetModels()) record->isOpen().UnBind({this, &ShowNotiUprade::OnUnlockChange});
}

void ShowNotiUprade::CheckMoney(int money) {
  // Evaluation stops at the first affordable item, since one is enough to light the badge.
  const bool lit = CheckMoneyFood(money) || CheckMoneyBaseHP(money) || CheckMoneyAge(money) || CheckUnLock(money);
  gameObject()->SetActive(lit);
}

bool ShowNotiUprade::CheckMoneyFood(int money) const {
  // Looks one level ahead: at level 3 it reads row 4, and a price of 50 is covered by exactly 50
  // coins. A null row, as when no next level exists, counts as not affordable.
  const UpgradeInfo* next = player ? UIUpgrade::UpgradeRow(player->FoodUpgrade().Value() + 1) : nullptr;
  return next && money >= next->moneyMeatRecovery;
}

bool ShowNotiUprade::CheckMoneyBaseHP(int money) const {
  const UpgradeInfo* next = player ? UIUpgrade::UpgradeRow(player->HpBaseUpgrade().Value() + 1) : nullptr;
  return next && money >= next->moneyHeathBase;
}

bool ShowNotiUprade::CheckMoneyAge(int money) const {
  const EvolutionInfo* next = player ? UIUpgrade::EvolutionRow(player->Age().Value() + 1) : nullptr;
  return next && money >= next->money;
}

bool ShowNotiUprade::CheckUnLock(int money) const {
  for (const auto& record : ArmyUnlockVM::Instance().GetModels()) {
    const ArmyInfo* info = record->Info();
    // Records without unit info are passed over, and opened units no longer count whatever their
    // price.
    if (info && !record->isOpen().Value() && money >= info->moneyUpgrade) return true;
  }
  return false;
}

void ShowNotiUprade::Recheck() {
  if (player) CheckMoney(player->Coin().Value());
}

void ShowNotiUprade::OnLevelChange(int /*value*/) { Recheck(); }

void ShowNotiUprade::OnUnlockChange(bool /*isOpen*/) { Recheck(); }

void ShowNotiUprade::OnArmyChange(const std::shared_ptr<Army>& army, BindingStatus status) {
  if (!army) return;
  const Bindable<bool>::Action action(this, &ShowNotiUprade::OnUnlockChange);
  // Records that join after Awake need their own binding; any status other than Add releases it.
  // Both cases recheck, since the set of locked units has changed.
  if (status == BindingStatus::Add) {
    army->isOpen().OnBind(action);
  } else {
    army->isOpen().UnBind(action);
  }
  Recheck();
}

}  // namespace game
