/*
 * Brings one panel of a row to the screen's centre by moving the object that carries them all.
 * `TargetFor` works out where that object must stand, both for the immediate placement in
 * `SetPanel` and for the slide in `ChangePanel`; an unknown index is logged and moves nothing.
 */
#include "game/panel/panel_manager.h"

#include <string>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

float PanelManager::CameraX() { return static_cast<float>(engine::Screen::Width()) / 2.0f; }

void PanelManager::Start() { StartCoroutine(SetPanelAtEndOfFrame()); }

engine::Routine PanelManager::SetPanelAtEndOfFrame() {
  co_yield engine::WaitForEndOfFrame{};
  SetPanel();
}

bool PanelManager::TargetFor(int index, engine::Vector3& target) const {
  engine::RectTransform* panel = index >= 0 && index < static_cast<int>(listPanel.size())
                                     ? listPanel[static_cast<std::size_t>(index)].get()
                                     : nullptr;
  if (!panel) {
    engine::Log::Error("PanelManager: no panel " + std::to_string(index));
    return false;
  }
  // On a screen 1080 wide the centre is 540; a panel at x 1620 gives d = 1080, so this object
  // moves 1080 to the left.
  const float d = panel->transform()->Position().x - CameraX();
  target = transform()->Position();
  target.x -= d;
  return true;
}

void PanelManager::SetPanel() {
  engine::Vector3 target;
  if (TargetFor(startPanel, target)) transform()->SetPosition(target);
}

engine::Coroutine PanelManager::ChangePanel(int index) {
  engine::Vector3 target;
  if (!TargetFor(index, target)) return {};
  return StartCoroutine(AnimationPanel(target));
}

engine::Routine PanelManager::AnimationPanel(engine::Vector3 position) {
  auto tween = engine::tweens::DOMove(transform(), position, kSlideDuration);
  // The link ends the tween if this object is destroyed during the slide.
  tween->SetLink(gameObject());
  co_yield tween->WaitForCompletion();
}

}  // namespace game
