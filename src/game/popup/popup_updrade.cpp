/*
 * Reveals the picture, name and units of the player's age step by step, with the UI locked
 * meanwhile. OnBeginShow() fills the widgets and starts Animation(), which waits for each step's
 * tween before the next. HideParts() runs on Awake() and after each hide, so a showing starts with
 * the parts hidden. The animating_ flag marks the lock as taken, and EndAnimation() gives it back
 * whether the reveal finishes or the popup is disabled first.
 */
#include "game/popup/popup_updrade.h"

#include <optional>
#include <string>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/mainmenu/army_item.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_info.h"
#include "game/model/player.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
engine::GameObject* ObjectOf(const engine::WeakRef<T>& ref) {
  // An empty reference gives null, which SetActive() and the animation steps treat as nothing to
  // do.
  return ref ? ref->gameObject() : nullptr;
}

/// Scales the object to `end` on unscaled time, like the popup's own animation (default ease
/// unless one is given).
engine::TweenPtr ScaleTo(engine::GameObject* object, float end, std::optional<engine::Ease> ease = std::nullopt) {
  auto tween = engine::tweens::DOScale(object->transform(), end, PopupUpdrade::kStepSeconds);
  tween->SetUpdate(true).SetLink(object);
  if (ease) tween->SetEase(*ease);
  return tween;
}

}  // namespace

void PopupUpdrade::Awake() { HideParts(); }

void PopupUpdrade::OnEndHide() { HideParts(); }

void PopupUpdrade::OnDisable() { EndAnimation(); }

void PopupUpdrade::HideParts() {
  SetActive(ObjectOf(icon), false);
  for (const auto& slot : armyItems) SetActive(ObjectOf(slot), false);
  SetActive(ObjectOf(txtName), false);
  SetActive(ObjectOf(btnContinue), false);
}

void PopupUpdrade::EndAnimation() {
  // OnDisable() also runs after a finished reveal; without this test it would call UnLock() with
  // no matching Lock().
  if (!animating_) return;
  animating_ = false;
  if (auto* lock = LockUIManager::Instance()) lock->UnLock();
}

void PopupUpdrade::OnBeginShow() {
  const auto player = PlayerVM::Instance().Player();
  const int age = player ? player->Age().Value() : 1;
  filled_ = 0;
  if (const ArmyData* table = ArmyData::Instance()) {
    int units = 0;
    for (const ArmyInfo& info : table->ArmyInfos()) {
      if (info.age != age) continue;
      ++units;
      // The loop goes on when the slots run out so that units still counts every row of the age:
      // five units and three slots give units 5, filled_ 3 and the error below.
      if (static_cast<std::size_t>(filled_) >= armyItems.size()) continue;
      // A slot with an empty reference still uses up its index, so filled_ is a bound on indices
      // and not a count of visible units.
      if (ArmyItem* slot = armyItems[static_cast<std::size_t>(filled_)].get()) slot->SetUp(info.armyID);
      ++filled_;
    }
    if (units > filled_) {
      engine::Log::Error("PopupUpdrade: age " + std::to_string(age) + " has " + std::to_string(units) +
                         " units but the popup has " + std::to_string(armyItems.size()) + " slots");
    }
  }
  if (const EvolutionInfo* evolution = UIUpgrade::EvolutionRow(age)) {
    if (icon) icon->SetSprite(evolution->GetSprite().value_or(""));
    if (txtName) txtName->SetText(evolution->name);
  }
  // Read before Animation() moves the icon, because this is the position it flies back to.
  if (icon) rootPosIcon = icon->transform()->Position();
  StartCoroutine(Animation());
}

engine::Routine PopupUpdrade::Animation() {
  if (auto* lock = LockUIManager::Instance()) lock->Lock();
  animating_ = true;

  if (engine::GameObject* picture = ObjectOf(icon)) {
    picture->SetActive(true);
    engine::Transform* t = picture->transform();
    t->SetLocalScale(engine::Vector3{kIconStartScale, kIconStartScale, kIconStartScale});
    // The origin of the UI camera's world: the middle of the screen.
    const engine::Vector2 middle = engine::Screen::Size() * 0.5f;
    // On a 1920 by 1080 screen the flight starts at (960, 540), with the depth of the resting
    // position.
    t->SetPosition(engine::Vector3{middle.x, middle.y, rootPosIcon.z});
    auto move = engine::tweens::DOMove(t, rootPosIcon, kStepSeconds);
    move->SetUpdate(true).SetLink(picture);
    auto scale = ScaleTo(picture, 1.0f, engine::Ease::InExpo);
    // The move and the scale start together and last equally long, so waiting for the scale covers
    // both.
    co_yield scale->WaitForCompletion();
  }

  SetActive(ObjectOf(txtName), true);
  // The filled slots all become active at zero size before the first one grows; those past filled_
  // stay hidden.
  for (int i = 0; i < filled_ && static_cast<std::size_t>(i) < armyItems.size(); ++i) {
    if (engine::GameObject* slot = ObjectOf(armyItems[static_cast<std::size_t>(i)])) {
      slot->SetActive(true);
      slot->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    }
  }
  for (int i = 0; i < filled_ && static_cast<std::size_t>(i) < armyItems.size(); ++i) {
    engine::GameObject* slot = ObjectOf(armyItems[static_cast<std::size_t>(i)]);
    if (!slot) continue;
    auto pop = ScaleTo(slot, 1.0f);
    // Slots grow one at a time, so three units take three steps.
    co_yield pop->WaitForCompletion();
  }

  if (engine::GameObject* next = ObjectOf(btnContinue)) {
    next->SetActive(true);
    next->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    auto pop = ScaleTo(next, 1.0f, engine::Ease::OutBack);
    co_yield pop->WaitForCompletion();
  }
  EndAnimation();
}

void PopupUpdrade::Close() {
  if (auto* manager = PopupManager::Instance()) manager->HidePopup(PopupID);
}

}  // namespace game
