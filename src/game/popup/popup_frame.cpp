/*
 * Assembles the common skeleton of a popup and wires the backdrop and the view into its
 * controller.
 */
#include "game/popup/popup_frame.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_scale_animation.h"
#include "game/popup/ui_factory.h"

namespace game {

PopupFrame PopupFrame::Make(const char* popupID, engine::GameObject* parent, engine::Vector2 viewSize, bool animated) {
  engine::GameObject* root = UiFactory::Stretch(popupID, parent);
  auto* controller = root->AddComponent<PopupController>();
  controller->PopupID = popupID;
  // Created before the view, so the backdrop lies behind the panel.
  controller->_blur = UiFactory::Blocker("Blur", root, UiFactory::kBackdrop)->GetComponent<engine::Image>();
  controller->_view = UiFactory::Panel("View", root, viewSize, {}, UiFactory::kPanel);
  // Without an animation component the controller finishes showing and hiding at once.
  if (animated) root->AddComponent<PopupScaleAnimation>();
  return {root, controller->_view, controller};
}

}  // namespace game
