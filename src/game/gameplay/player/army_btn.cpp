/*
 * Drives a spawn button from two observed values, the unlock flag of its record and the player's
 * meat. The flag is followed from the moment the button is awake, and the meat only while the flag
 * is set, so a locked button ignores meat changes. A click creates a unit, passes it to ArmyVM and
 * pays for it, and the new meat amount then comes back through SetBtn.
 */
#include "game/gameplay/player/army_btn.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/common/team.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/army_scaling.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

engine::Delegate<void(bool)> OpenHandler(ArmyBtn* self) { return {self, &ArmyBtn::SetOpen}; }
engine::Delegate<void(int)> MeatHandler(ArmyBtn* self) { return {self, &ArmyBtn::SetBtn}; }

}  // namespace

void ArmyBtn::SetUp(std::shared_ptr<Army> record) {
  // Must run before the record is replaced, because it unbinds from the one still stored in army.
  UnSetUp();
  army = std::move(record);
  player = PlayerVM::Instance().Player();
  const ArmyData* table = ArmyData::Instance();
  info = table && army ? table->GetInfoByID(army->armyID) : nullptr;
  if (!army) return;

  if (engine::Transform* holder = containerModel) {
    // Iterates over a copy, as destroying children may change the holder's own list.
    for (engine::Transform* child : std::vector<engine::Transform*>(holder->Children()))
      engine::GameObject::Destroy(child->gameObject());
    if (ArmyUI* portrait = table ? table->CreateArmyUI(army->armyID) : nullptr) {
      portrait->transform()->SetParent(holder);
      portrait->transform()->SetLocalPosition({0, 0, 0});
    }
  }
  if (auto* text = meatRequire.get()) text->SetText(info ? Helper::ToAbbreviateNumber(info->MeatRequair) : "");

  // A button made under the hidden battle screen wakes only when the battle shows it; until then
  // it follows nothing, because a button that never woke gets no OnDestroy to let go again.
  if (IsAwake()) Follow();
}

void ArmyBtn::Awake() {
  if (army && !_followsOpen) Follow();
}

void ArmyBtn::Follow() {
  army->isOpen().OnBind(OpenHandler(this));
  _followsOpen = true;
  // Shows the present state by hand rather than waiting for the flag's next change.
  SetOpen(army->isOpen().Value());
}

void ArmyBtn::UnSetUp() {
  if (army && _followsOpen) army->isOpen().UnBind(OpenHandler(this));
  _followsOpen = false;
  FollowMeat(false);
}

void ArmyBtn::OnDestroy() { UnSetUp(); }

void ArmyBtn::SetOpen(bool isOpen) {
  if (auto* button = btnBuy.get()) button->gameObject()->SetActive(isOpen);
  FollowMeat(isOpen);
  if (isOpen) SetBtn(MeatVM::Instance().Meat()->amount().Value());
}

void ArmyBtn::FollowMeat(bool follow) {
  // Keeps bind and unbind paired: repeated SetOpen calls with the same value add no second
  // binding.
  if (follow == _followsMeat) return;
  auto& amount = MeatVM::Instance().Meat()->amount();
  if (follow) {
    amount.OnBind(MeatHandler(this));
  } else {
    amount.UnBind(MeatHandler(this));
  }
  _followsMeat = follow;
}

void ArmyBtn::SetBtn(int amount) const {
  // A unit without a configuration row counts as too expensive whatever the amount.
  const bool affordable = info && amount >= info->MeatRequair;
  if (auto* text = meatRequire.get()) text->SetColor(affordable ? kAffordable : kTooExpensive);
  if (auto* button = btnBuy.get()) button->SetInteractable(affordable);
}

void ArmyBtn::SpamArmy() {
  auto meat = MeatVM::Instance().Meat();
  if (!info || meat->amount().Value() < info->MeatRequair) return;
  auto model = std::make_shared<Army>(*info, Team::Character);
  // Research is applied before the unit is added, so ArmyVM's listeners receive it already scaled.
  if (player) ArmyScaling::ApplyResearch(*model, *player);
  ArmyVM::Instance().AddModel(model);
  // With 12 meat and a price of 5, 7 remain, and a button priced at 8 then turns red.
  meat->amount() = meat->amount().Value() - info->MeatRequair;
}

}  // namespace game
