#pragma once
// The standard popup animation: the view scales in from nothing and back out, on unscaled time
// (so it also runs while the game is paused).
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/popup/i_popup_animation.h"

namespace game {

class PopupScaleAnimation : public engine::Component, public IPopupAnimation {
 public:
  /// Ease of the scale-in.
  engine::Ease ease = engine::Ease::OutBack;
  /// Seconds of each animation.
  float time = 0.2f;

  /// Sets the view's scale to zero and tweens it to one with `ease`.
  void OnShow(engine::GameObject* view, std::function<void()> onComplete) override;
  /// Tweens the view's scale to zero with the default ease.
  void OnHide(engine::GameObject* view, std::function<void()> onComplete) override;
};

}  // namespace game
