/*
 * Drives one popup through showing and hiding. Show and Hide run the begin hooks and start the
 * animation, whose completion callback leads to EndShow or EndHide; without an animation these run
 * at once. A pending flag and a showing counter keep the late end of an old hide from touching a
 * newer showing.
 */
#include "game/popup/popup_controller.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/popup/i_popup_animation.h"
#include "game/popup/i_popup_script.h"
#include "game/popup/popup_hooks.h"

namespace game {

namespace {
void Run(const std::function<void()>& hook) {
  if (hook) hook();
}
void SetBlurActive(engine::Image* blur, bool active) {
  if (blur) blur->gameObject()->SetActive(active);
}
}  // namespace

void PopupController::Awake() {
  popupScript = gameObject()->GetComponent<IPopupScript>();
  popupAnimation = gameObject()->GetComponent<IPopupAnimation>();
  // A missing script is only logged: casting the null pointer in the later steps gives null, so
  // script hooks are skipped while outside hooks still run.
  if (!popupScript) {
    engine::Log::Error(gameObject()->Name());
    return;
  }
  popupScript->SetPopupID(PopupID);
}

void PopupController::OnDisable() {
  onBeginShow = nullptr;
  onEndShow = nullptr;
  onBeginHide = nullptr;
  onEndHide = nullptr;
}

void PopupController::Show() {
  if (hidePending_) EndHide();  // the closing of the previous showing ends now, hooks included
  ++showCount_;
  gameObject()->SetActive(true);
  SetBlurActive(_blur, true);
  if (popupScript) {
    popupScript->SetParam(param);
    if (auto* hook = dynamic_cast<IPopupBeginShow*>(popupScript)) hook->OnBeginShow();
  }
  Run(onBeginShow);
  if (popupAnimation) {
    // The weak reference covers a popup destroyed before its animation ends.
    engine::WeakRef<PopupController> self(this);
    popupAnimation->OnShow(_view, [self] {
      if (self) self->EndShow();
    });
  } else {
    EndShow();
  }
}

void PopupController::EndShow() const {
  if (auto* hook = dynamic_cast<IPopupEndShow*>(popupScript)) hook->OnEndShow();
  Run(onEndShow);
}

void PopupController::Hide() {
  if (auto* hook = dynamic_cast<IPopupBeginHide*>(popupScript)) hook->OnBeginHide();
  Run(onBeginHide);
  hidePending_ = true;
  if (popupAnimation) {
    engine::WeakRef<PopupController> self(this);
    // If the hide of showing 1 is still animating when Show raises the count to 2, its late
    // callback finds 2 instead of 1 and does nothing.
    const int showing = showCount_;
    popupAnimation->OnHide(_view, [self, showing] {
      // A newer showing already finished this hide when it started.
      if (self && self->showCount_ == showing) self->EndHide();
    });
  } else {
    EndHide();
  }
}

void PopupController::EndHide() {
  hidePending_ = false;
  if (auto* hook = dynamic_cast<IPopupEndHide*>(popupScript)) hook->OnEndHide();
  Run(onEndHide);
  // Must follow the hooks: deactivating triggers OnDisable, which clears onEndHide.
  gameObject()->SetActive(false);
  SetBlurActive(_blur, false);
}

}  // namespace game
