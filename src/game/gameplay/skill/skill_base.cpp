#include "game/gameplay/skill/skill_base.h"

#include <memory>
#include <utility>

#include "game/common/audio_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/model/army.h"

namespace game {

engine::Routine SkillBase::Play(std::shared_ptr<Charactor> newTarget) {
  target = std::move(newTarget);
  return {};
}

engine::Routine SkillBase::Stop() { return {}; }

void SkillBase::Awake() {
  if (mySelf == nullptr) mySelf = GetComponent<ArmyView>();
}

engine::Routine SkillBase::WaitForHitFrame() const {
  auto raised = std::make_shared<bool>(false);
  if (mySelf != nullptr) mySelf->attackEvent = [raised] { *raised = true; };
  // Named first: a lambda temporary inside the yield expression is destroyed twice by g++ 12.
  engine::WaitUntil hit{[raised] { return *raised; }};
  co_yield std::move(hit);
}

namespace {

/// Held by a shot's pending hit callback (and each copy of it); when the last one goes, the
/// callback can no longer be called.
struct PendingHit {
  explicit PendingHit(std::shared_ptr<SkillBase::HitFrame> frame) : hit(std::move(frame)) {}
  ~PendingHit() { hit->dropped = true; }
  PendingHit(const PendingHit&) = delete;
  PendingHit& operator=(const PendingHit&) = delete;
  std::shared_ptr<SkillBase::HitFrame> hit;
};

}  // namespace

engine::Routine SkillBase::WaitForShotHitFrame(std::shared_ptr<HitFrame> hit) const {
  if (mySelf != nullptr) {
    auto pending = std::make_shared<PendingHit>(hit);
    mySelf->attackEvent = [pending] { pending->hit->raised = true; };
  } else {
    hit->dropped = true;  // no view, no hit frame
  }
  // Named first: a lambda temporary inside the yield expression is destroyed twice by g++ 12.
  engine::WaitUntil settled{[hit] { return hit->raised || hit->dropped; }};
  co_yield std::move(settled);
}

void SkillBase::PlayAttackSound() const {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr || mySelf == nullptr || !mySelf->charactor) return;
  if (const ArmyInfo* info = mySelf->charactor->Info()) audio->PlaySound(info->sound);
}

void SkillBase::HitTarget() const {
  if (target && mySelf != nullptr && mySelf->charactor) target->CauseDamage(mySelf->charactor);
}

void SkillBase::BeginLoop(std::shared_ptr<Charactor> newTarget, bool& isStopSkill, bool& skillStop) {
  target = std::move(newTarget);
  isStopSkill = false;
  skillStop = false;
}

bool SkillBase::EndLoopIfStopped(bool isStopSkill, bool& skillStop) {
  if (!isStopSkill) return false;
  target.reset();
  skillStop = true;
  return true;
}

engine::Routine SkillBase::StopLoop(bool& isStopSkill, const bool& skillStop) const {
  isStopSkill = true;
  engine::WaitUntil stopped{[&skillStop] { return skillStop; }};
  co_yield std::move(stopped);
  if (mySelf != nullptr) mySelf->PlayRun(true);
}

float SkillBase::DurationSkill() const {
  return mySelf != nullptr && mySelf->charactor ? mySelf->charactor->durationSkill : 0.0f;
}

}  // namespace game
