/*
 * Keeps a row of spawn buttons in step with the unlock records. Awake turns the existing records
 * into buttons, and later changes arrive through OnBind. Besides the layout after a successful add
 * or remove, LateUpdate repeats it, so a button hidden or shown elsewhere closes or opens its gap.
 */
#include "game/gameplay/player/btn_army_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/player/army_btn.h"
#include "game/model/army.h"
#include "game/viewmodel/army_unlock_vm.h"

namespace game {
namespace {

// Used for both binding and unbinding, so that the two calls name the same target and method.
ArmyUnlockVM::Action BindHandler(BtnArmyController* self) { return {self, &BtnArmyController::OnBind}; }

}  // namespace

void BtnArmyController::Awake() {
  auto& records = ArmyUnlockVM::Instance();
  records.OnBind(BindHandler(this));
  _bound = true;
  // Loops over a copy of the list, so a change to the records during set-up cannot invalidate the
  // iteration.
  for (const auto& army : std::vector<std::shared_ptr<Army>>(records.GetModels())) AddArmyBtn(army);
}

void BtnArmyController::OnDestroy() {
  if (_bound) ArmyUnlockVM::Instance().Unbind(BindHandler(this));
}

void BtnArmyController::LateUpdate() { Layout(); }

void BtnArmyController::OnBind(std::shared_ptr<Army> army, BindingStatus status) {
  // A status other than Add counts as a removal.
  if (status == BindingStatus::Add) {
    AddArmyBtn(std::move(army));
  } else {
    RemoveArmyBtn(std::move(army));
  }
}

void BtnArmyController::AddArmyBtn(std::shared_ptr<Army> army) {
  if (!armyBtn) return;
  engine::GameObject* copy = armyBtn->Instantiate(gameObject());
  ArmyBtn* button = copy ? copy->GetComponent<ArmyBtn>() : nullptr;
  if (!button) return;
  button->SetUp(std::move(army));
  armyList.emplace_back(button);
  Layout();
}

void BtnArmyController::RemoveArmyBtn(std::shared_ptr<Army> army) {
  if (!army) return;
  // Matches by armyID, not by pointer; entries whose button is gone or has no unit are passed
  // over.
  auto it = std::find_if(armyList.begin(), armyList.end(), [&](const engine::WeakRef<ArmyBtn>& b) {
    return b && b->army && b->army->armyID == army->armyID;
  });
  if (it == armyList.end()) return;
  ArmyBtn* button = it->get();
  // The raw pointer is taken first because erase invalidates the iterator.
  armyList.erase(it);
  button->UnSetUp();
  engine::GameObject::Destroy(button->gameObject());
  Layout();
}

void BtnArmyController::Layout() {
  // Like a horizontal layout group: shown buttons side by side from the left, hidden ones skipped.
  float x = 0;
  for (const auto& button : armyList) {
    // With the second of three buttons hidden, the first stands at 0 and the third at 130.
    if (!button || !button->btnBuy || !button->btnBuy->gameObject()->ActiveSelf()) continue;
    if (auto* rect = button->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
    x += kButtonSpacing;
  }
}

}  // namespace game
