#include "game/gameplay/player/ui/animation_scale.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void AnimationScale::Awake() { rootScale = transform()->LocalScale(); }

void AnimationScale::OnEnable() {
  if (pop_) pop_->Kill();
  transform()->SetLocalScale({0, 0, 0});
  pop_ = engine::tweens::DOScale(transform(), rootScale, kDuration);
  pop_->SetEase(engine::Ease::OutBack).SetUpdate(true).SetLink(gameObject());
}

void AnimationScale::OnDisable() {
  // A pop-in cut short by hiding must not keep scaling a hidden object.
  if (pop_) pop_->Kill();
  pop_.reset();
}

}  // namespace game
