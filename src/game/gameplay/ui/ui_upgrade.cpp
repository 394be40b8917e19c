/*
 * Keeps the upgrades screen in step with the player's coins, levels and age, and carries out
 * purchases. Awake binds handlers to those values and to the unlock records, then fills the screen
 * once; OnDestroy releases the same bindings. A purchase writes the player's values and the bound
 * handlers redraw texts, cards and rows from them, so the purchase methods set no text themselves.
 * Prices come from the row after the current level or age, and a null row means nothing is left to
 * buy. Each purchase ends with CheckMoney, because the coins change before the level does.
 */
#include "game/gameplay/ui/ui_upgrade.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/gameplay/home/home_layer.h"
#include "game/gameplay/player/ui/ui_item_evolve.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/army_upgrade_item.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

constexpr const char* kMax = "MAX";

using IntAction = Bindable<int>::Action;

void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetPressable(const engine::WeakRef<engine::Button>& button, bool pressable) {
  if (button) button->SetInteractable(pressable);
}

}  // namespace

const UpgradeInfo* UIUpgrade::UpgradeRow(int level) {
  // A missing table gives the same null as a track at its maximum, so callers show MAX and disable
  // the button.
  const UpgradeData* table = UpgradeData::Instance();
  return table ? table->GetInfoByLevel(level) : nullptr;
}

const EvolutionInfo* UIUpgrade::EvolutionRow(int age) {
  const EvolutionData* table = EvolutionData::Instance();
  if (!table) return nullptr;
  // Matches on the age field, not on position, and the result points into the table's own vector,
  // so it is valid only while that vector is unchanged.
  auto row = std::find_if(table->data.begin(), table->data.end(),
                          [age](const EvolutionInfo& e) { return e.age == age; });
  return row == table->data.end() ? nullptr : &*row;
}

void UIUpgrade::Awake() {
  player = PlayerVM::Instance().Player();
  if (!player) return;
  player->FoodUpgrade().OnBind(IntAction(this, &UIUpgrade::FoodUpgradeChange));
  player->HpBaseUpgrade().OnBind(IntAction(this, &UIUpgrade::BaseHPUpgrade));
  player->Coin().OnBind(IntAction(this, &UIUpgrade::CheckMoney));
  player->Age().OnBind(IntAction(this, &UIUpgrade::AgeUpgrade));
  ArmyUnlockVM::Instance().OnBind({this, &UIUpgrade::OnChangeArmyItem});
  bound_ = true;
  FoodUpgradeChange(player->FoodUpgrade().Value());
  BaseHPUpgrade(player->HpBaseUpgrade().Value());
  AgeUpgrade(player->Age().Value());
  LoadArmyItem();
  CheckMoney(player->Coin().Value());
}

void UIUpgrade::OnDestroy() {
  if (!bound_) return;
  bound_ = false;
  // Each call names the same object and method as its OnBind in Awake; a binding added there needs
  // its counterpart here. bound_ is set only when Awake found a player, hence no null check.
  player->FoodUpgrade().UnBind(IntAction(this, &UIUpgrade::FoodUpgradeChange));
  player->HpBaseUpgrade().UnBind(IntAction(this, &UIUpgrade::BaseHPUpgrade));
  player->Coin().UnBind(IntAction(this, &UIUpgrade::CheckMoney));
  player->Age().UnBind(IntAction(this, &UIUpgrade::AgeUpgrade));
  ArmyUnlockVM::Instance().Unbind({this, &UIUpgrade::OnChangeArmyItem});
}

void UIUpgrade::FoodUpgradeChange(int level) const {
  // The level is the one already owned: at level 0 the texts show row 1, the one the next purchase
  // buys.
  if (const UpgradeInfo* next = UpgradeRow(level + 1)) {
    SetText(moneyMeat, Helper::ToAbbreviateNumber(next->moneyMeatRecovery));
    SetText(meatUpgrade, "+" + Helper::ToAbbreviateNumber(next->meatRecovery) + "/s");
  } else {
    SetText(moneyMeat, kMax);
    SetText(meatUpgrade, kMax);
  }
}

void UIUpgrade::BaseHPUpgrade(int level) const {
  if (const UpgradeInfo* next = UpgradeRow(level + 1)) {
    SetText(moneyBaseHP, Helper::ToAbbreviateNumber(next->moneyHeathBase));
    SetText(baseHPUpgrade, "+" + Helper::ToAbbreviateNumber(next->heathBase));
  } else {
    SetText(moneyBaseHP, kMax);
    SetText(baseHPUpgrade, kMax);
  }
}

void UIUpgrade::AgeUpgrade(int age) {
  if (const EvolutionInfo* current = EvolutionRow(age); current && oldEvoloment) oldEvoloment->SetUp(*current);
  const EvolutionInfo* next = EvolutionRow(age + 1);
  // The second card and the arrow come back whenever there is a next age again (after a cycle
  // reset from the last age), so they always agree with the price and the button.
  if (newEvoloment) newEvoloment->gameObject()->SetActive(next != nullptr);
  if (arrouwEvoloment) arrouwEvoloment->SetActive(next != nullptr);
  if (next) {
    if (newEvoloment) newEvoloment->SetUp(*next);
    SetText(moneyAge, Helper::ToAbbreviateNumber(next->money));
  } else {
    SetPressable(btnUpgradeAge, false);
    SetText(moneyAge, kMax);
  }
  ShowHomeLayer(age);
}

void UIUpgrade::ShowHomeLayer(int age) {
  // The old picture goes before the checks, so an age without a template leaves the place empty
  // rather than showing a previous age.
  if (HomeLayer* shown = homeLayer.get()) engine::GameObject::Destroy(shown->gameObject());
  homeLayer = nullptr;
  // Age 3 uses element 2. Age 0 would wrap to a huge index, but the test for ages below 1 rejects
  // it first.
  const std::size_t index = static_cast<std::size_t>(age - 1);
  if (age < 1 || index >= homeLayers.size() || !homeLayers[index] || !iconHomeLayer) return;
  engine::GameObject* copy = engine::Instantiate(*homeLayers[index], iconHomeLayer.get());
  homeLayer = copy ? copy->GetComponent<HomeLayer>() : nullptr;
}

void UIUpgrade::CheckMoney(int money) {
  CheckMoneyFood(money);
  CheckMoneyBaseHP(money);
  CheckMoneyAge(money);
}

void UIUpgrade::CheckMoneyFood(int money) {
  // Reads the level from the player, so the result is current only after the level has been
  // written; with no player the button is disabled.
  const UpgradeInfo* next = player ? UpgradeRow(player->FoodUpgrade().Value() + 1) : nullptr;
  SetPressable(btnUpgradeMeat, next && money >= next->moneyMeatRecovery);
}

void UIUpgrade::CheckMoneyBaseHP(int money) {
  const UpgradeInfo* next = player ? UpgradeRow(player->HpBaseUpgrade().Value() + 1) : nullptr;
  SetPressable(btnUpgradeBaseHP, next && money >= next->moneyHeathBase);
}

void UIUpgrade::CheckMoneyAge(int money) {
  const EvolutionInfo* next = player ? EvolutionRow(player->Age().Value() + 1) : nullptr;
  SetPressable(btnUpgradeAge, next && money >= next->money);
}

void UIUpgrade::UpgradeFood() {
  if (!player) return;
  const UpgradeInfo* next = UpgradeRow(player->FoodUpgrade().Value() + 1);
  if (next && player->Coin().Value() >= next->moneyMeatRecovery) {
    // The coin handler runs here with the old level. With 150 coins and prices of 60 and then 100,
    // it compares 90 with 60 and enables the button; the CheckMoney at the end compares 90 with
    // 100 and disables it.
    player->Coin() = player->Coin().Value() - next->moneyMeatRecovery;
    player->FoodUpgrade() = player->FoodUpgrade().Value() + 1;
    player->SaveAll();
  }
  CheckMoney(player->Coin().Value());
}

void UIUpgrade::UpgradeBaseHP() {
  if (!player) return;
  const UpgradeInfo* next = UpgradeRow(player->HpBaseUpgrade().Value() + 1);
  if (next && player->Coin().Value() >= next->moneyHeathBase) {
    player->Coin() = player->Coin().Value() - next->moneyHeathBase;
    player->HpBaseUpgrade() = player->HpBaseUpgrade().Value() + 1;
    player->SaveAll();
  }
  CheckMoney(player->Coin().Value());
}

void UIUpgrade::UpgradeAge() {
  if (!player) return;
  const EvolutionInfo* next = EvolutionRow(player->Age().Value() + 1);
  if (next && player->Coin().Value() >= next->money) {
    // The order matters: every listener of the age sees the new age before the levels reset, and
    // the save at the end holds the new age, the reset levels and the new unlock records.
    player->Coin() = player->Coin().Value() - next->money;
    player->Age() = player->Age().Value() + 1;
    // Back at level 0, both tracks offer row 1 again; their handlers rewrite the texts on these
    // writes.
    player->FoodUpgrade() = 0;
    player->HpBaseUpgrade() = 0;
    // Follows the age write because the records are rebuilt for the current age. LoadArmyItem is
    // not called here, so row changes come through OnChangeArmyItem.
    ArmyUnlockVM::Instance().Load();
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(Constans::PopupID::PopupUpgrade);
    player->SaveAll();
  }
  CheckMoney(player->Coin().Value());
}

void UIUpgrade::LoadArmyItem() {
  // Every child goes, even one that AddRow did not make; the list of weak references is then
  // cleared to match.
  if (engine::GameObject* container = armyContainer.get()) {
    const std::vector<engine::Transform*> children = container->transform()->Children();  // Destroy edits it
    for (engine::Transform* child : children) engine::GameObject::Destroy(child->gameObject());
  }
  armyUpgradeItems.clear();
  for (const auto& record : ArmyUnlockVM::Instance().GetModels()) AddRow(record);
}

void UIUpgrade::OnChangeArmyItem(std::shared_ptr<Army> army, BindingStatus status) {
  if (!army) return;
  if (status == BindingStatus::Add) {
    AddRow(std::move(army));
    return;
  }
  // Any status other than Add is treated as a removal. Rows are matched by record id, not by
  // pointer, and dead references are skipped.
  auto row = std::find_if(armyUpgradeItems.begin(), armyUpgradeItems.end(),
                          [&](const auto& item) { return item && item->army && item->army->id == army->id; });
  if (row == armyUpgradeItems.end()) return;
  // Destroyed before the erase, which would invalidate row.
  engine::GameObject::Destroy((*row)->gameObject());
  armyUpgradeItems.erase(row);
}

void UIUpgrade::AddRow(std::shared_ptr<Army> army) {
  if (!armyUpgradeItem || !armyContainer) return;
  engine::GameObject* copy = engine::Instantiate(*armyUpgradeItem, armyContainer.get());
  ArmyUpgradeItem* item = copy ? copy->GetComponent<ArmyUpgradeItem>() : nullptr;
  if (!item) return;
  item->SetData(std::move(army));
  armyUpgradeItems.emplace_back(item);
}

void UIUpgrade::Back() {
  if (UIControlManager* screens = UIControlManager::Instance()) screens->Back(this);
}

engine::Routine UIUpgrade::OnShow() { co_yield engine::NextFrame{}; }

engine::Routine UIUpgrade::OnHide() { co_yield engine::NextFrame{}; }

}  // namespace game
