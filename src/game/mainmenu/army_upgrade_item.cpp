#include "game/mainmenu/army_upgrade_item.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "game/common/helper.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"

namespace game {

void ArmyUpgradeItem::SetData(std::shared_ptr<Army> record) {
  ReleaseBindings();
  army = std::move(record);
  if (!army) return;

  if (ArmyUI* previous = armyUI.get()) engine::GameObject::Destroy(previous->gameObject());  // shown again
  armyUI = nullptr;
  if (const ArmyData* table = ArmyData::Instance()) armyUI = table->CreateArmyUI(army->armyID);
  if (ArmyUI* portrait = armyUI.get(); portrait && armyViewContaner) {
    portrait->transform()->SetParent(armyViewContaner->transform(), /*world_position_stays=*/false);
    portrait->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
  }
  if (armyName) armyName->SetText(army->name);
  if (moneyUpgrade) moneyUpgrade->SetText(Helper::ToAbbreviateNumber(Price()));

  OpenBtn(army->isOpen().Value());
  player = PlayerVM::Instance().Player();
  if (player) CheckMoney(player->Coin().Value());
  // A row made under the hidden upgrades screen wakes only when the screen shows it; until then
  // it follows nothing, because a row that never woke gets no OnDestroy to let go again.
  if (IsAwake()) Follow();
  if (btnUpdrade) {
    const engine::Delegate<void()> click(this, &ArmyUpgradeItem::UnLock);
    btnUpdrade->onClick.RemoveListener(click);  // a row shown again listens once
    btnUpdrade->onClick.AddListener(click);
  }
}

void ArmyUpgradeItem::Awake() {
  if (army) Follow();
}

void ArmyUpgradeItem::Follow() {
  army->isOpen().OnBind({this, &ArmyUpgradeItem::OpenBtn});
  OpenBtn(army->isOpen().Value());
  if (player) {
    player->Coin().OnBind({this, &ArmyUpgradeItem::CheckMoney});
    CheckMoney(player->Coin().Value());
  }
}

void ArmyUpgradeItem::OpenBtn(bool isOpen) const {
  if (btnUpdrade) btnUpdrade->gameObject()->SetActive(!isOpen);
}

void ArmyUpgradeItem::CheckMoney(int money) const {
  if (btnUpdrade) btnUpdrade->SetInteractable(money >= Price());
}

void ArmyUpgradeItem::UnLock() {
  if (!army || !player) return;
  // An unlock is paid once; a stray second click on an open unit must not take the coins again.
  if (army->isOpen().Value()) return;
  const int price = Price();
  if (player->Coin().Value() < price) return;
  player->Coin() = player->Coin().Value() - price;
  army->isOpen() = true;
  player->SaveAll();
}

int ArmyUpgradeItem::Price() const {
  const ArmyInfo* info = army ? army->Info() : nullptr;
  return info ? info->moneyUpgrade : 0;
}

void ArmyUpgradeItem::OnDestroy() { ReleaseBindings(); }

void ArmyUpgradeItem::ReleaseBindings() {
  if (army) army->isOpen().UnBind(Bindable<bool>::Action(this, &ArmyUpgradeItem::OpenBtn));
  if (player) player->Coin().UnBind(Bindable<int>::Action(this, &ArmyUpgradeItem::CheckMoney));
}

}  // namespace game
