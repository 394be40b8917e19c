/*
 * Drives a unit's skeleton: its run, idle and attack animations, its skin, and the flash and death
 * effect when it is hurt. SetCharactor has to come before the play and dress methods, which read
 * their animation and skin names from the model it stores. For an attack, TriggerEventAttack arms
 * a callback that the animation's attack event fires once, and the completion handler then goes
 * back to idle.
 */
#include "game/gameplay/army/army_view.h"

#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/ui/material.h"
#include "game/common/yielder.h"
#include "game/gameplay/army/timed_effect.h"
#include "game/gameplay/skill/skill_base.h"

namespace game {

void ArmyView::Awake() {
  if (skeletonAnimation == nullptr)
    skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (skill == nullptr) skill = GetComponent<SkillBase>();
  if (barHelper == nullptr) barHelper = GetComponent<HPBarHelper>();
}

void ArmyView::OnDisable() {
  // An armed callback is dropped here, so a view that is switched off and used again does not fire
  // a hit left from its earlier use.
  attackEvent = nullptr;
  if (skeletonAnimation != nullptr && skeletonAnimation->state() != nullptr)
    skeletonAnimation->state()->Event.Remove(HandleEventHandler());
  CharactorView<Army>::OnDisable();
}

void ArmyView::SetCharactor(const ArmyModel& model) {
  armyModel = model;
  id = model.id;
  // The entry of an earlier attack may still carry the completion handler, which would turn the
  // run started below into idle.
  if (trackEntry) trackEntry->Complete.Remove(CompleteHandler());
  PlayRun(true);
  if (skeletonAnimation != nullptr && skeletonAnimation->state() != nullptr) {
    auto& events = skeletonAnimation->state()->Event;
    events.Remove(HandleEventHandler());  // handed out twice without a return: listen once
    events.Add(HandleEventHandler());
  }
}

void ArmyView::HandleEvent(engine::TrackEntry* /*entry*/, const engine::SkeletonData::EventData& e) {
  if (e.name != kAttackEvent) return;
  // Taken out first: the callback may arm the next one.
  std::function<void()> callback = std::move(attackEvent);
  // A moved-from function has an unspecified state, so it is emptied explicitly, and before the
  // call, since clearing it afterwards would wipe a callback armed inside.
  attackEvent = nullptr;
  if (callback) callback();
}

void ArmyView::TriggerEventAttack(std::function<void()> callback) { attackEvent = std::move(callback); }

void ArmyView::PlayIdle(bool isLoop) { PlayOnTrack(armyModel.animIdle, isLoop); }

void ArmyView::PlayRun(bool isLoop) { PlayOnTrack(armyModel.animRun, isLoop); }

void ArmyView::PlayAttack(bool isLoop) {
  if (skeletonAnimation == nullptr || skeletonAnimation->state() == nullptr) return;
  skeletonAnimation->state()->ClearTracks();
  trackEntry = skeletonAnimation->state()->SetAnimation(0, armyModel.animAttack, isLoop);
  if (trackEntry) trackEntry->Complete.Add(CompleteHandler());
}

void ArmyView::OnAnimationComplete(engine::TrackEntry* /*entry*/) { PlayIdle(true); }

void ArmyView::PlayOnTrack(const std::string& animation, bool isLoop) const {
  if (skeletonAnimation == nullptr || skeletonAnimation->state() == nullptr) return;
  skeletonAnimation->state()->ClearTracks();
  skeletonAnimation->state()->SetAnimation(0, animation, isLoop);
}

void ArmyView::ChangeEnemy() { Dress(armyModel.skinEnemyName); }

void ArmyView::ChageCharactor() { Dress(armyModel.skinName); }

void ArmyView::Dress(const std::string& skin) const {
  if (skeletonAnimation == nullptr || skeletonAnimation->skeleton() == nullptr) return;
  engine::Skeleton* skeleton = skeletonAnimation->skeleton();
  // The old attachments go first, and the slots are reset only after the new skin is set, so that
  // their setup pose is taken from that skin.
  skeleton->ClearAttachments();
  skeleton->SetSkin(skin);
  skeleton->SetSlotsToSetupPose();
  skeleton->SetBonesToSetupPose();
}

void ArmyView::OnBeHurt(std::shared_ptr<Army> army) {
  // The base class handles the hit first, so the HP test below sees the value it leaves behind.
  CharactorView<Army>::OnBeHurt(army);
  if (HP() <= 0) {
    engine::GameObject* effect = TimedEffect::SpawnFromPool(effectDead, transform()->Position(), kDeadEffectSeconds);
    if (effect != nullptr) effect->transform()->SetLocalScale({kDeadEffectScale, kDeadEffectScale, kDeadEffectScale});
  }
  Yielder::Run(FlashDamage());
}

engine::Routine ArmyView::FlashDamage() {
  // One flash at a time: a second one started during a white phase would save the white material
  // as the original and leave the unit white.
  if (isEffect) co_return;
  isEffect = true;
  // Runs on the process-wide runner: the view may be pooled or destroyed meanwhile.
  engine::WeakRef<ArmyView> self(this);
  engine::SkeletonRenderer* found = skeletonAnimation != nullptr
                                        ? skeletonAnimation->GetComponent<engine::SkeletonRenderer>()
                                        : nullptr;
  engine::WeakRef<engine::SkeletonRenderer> renderer(found);
  const std::vector<engine::Material> kept = found != nullptr ? found->Materials() : std::vector<engine::Material>{};
  // Each blink is one white and one normal half, so the three blinks take six times
  // kFlashHalfBlink. The renderer is tested again after each wait because it may be gone by then.
  for (int blink = 0; blink < 3; ++blink) {
    if (renderer) renderer->SetMaterial(engine::Material::FlatWhite);
    co_yield engine::WaitForSeconds{kFlashHalfBlink};
    if (renderer) renderer->SetMaterials(kept);
    co_yield engine::WaitForSeconds{kFlashHalfBlink};
  }
  if (renderer) {
    renderer->SetEnabled(false);
    renderer->SetEnabled(true);
  }
  if (self) self->isEffect = false;
}

// Add and Remove both get their delegate here, so that they name the same object and method and a
// removal matches what was added.
engine::Delegate<void(engine::TrackEntry*, const engine::SkeletonData::EventData&)> ArmyView::HandleEventHandler() {
  return {this, &ArmyView::HandleEvent};
}

engine::Delegate<void(engine::TrackEntry*)> ArmyView::CompleteHandler() {
  return {this, &ArmyView::OnAnimationComplete};
}

}  // namespace game
