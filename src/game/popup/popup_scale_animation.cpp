/*
 * Scales a popup's view up on showing and down on hiding, and hands onComplete to the tween to
 * report the end.
 */
#include "game/popup/popup_scale_animation.h"

#include "engine/core/game_object.h"

namespace game {

void PopupScaleAnimation::OnShow(engine::GameObject* view, std::function<void()> onComplete) {
  if (!view) {
    // With no view there is nothing to tween, so completion is reported at once and the caller is
    // not left waiting.
    if (onComplete) onComplete();
    return;
  }
  view->transform()->SetLocalScale(engine::Vector3{0, 0, 0});
  auto tween = engine::tweens::DOScale(view->transform(), 1.0f, time);
  tween->SetEase(ease).SetUpdate(true).OnComplete(std::move(onComplete));
}

void PopupScaleAnimation::OnHide(engine::GameObject* view, std::function<void()> onComplete) {
  if (!view) {
    if (onComplete) onComplete();
    return;
  }
  auto tween = engine::tweens::DOScale(view->transform(), 0.0f, time);
  tween->SetUpdate(true).OnComplete(std::move(onComplete));
}

}  // namespace game
