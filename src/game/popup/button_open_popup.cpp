/*
 * Turns a click on a button into a switch to one popup, subscribing in Awake and unsubscribing in
 * OnDestroy.
 */
#include "game/popup/button_open_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/popup/popup_manager.h"

namespace game {

void ButtonOpenPopup::Awake() {
  button = gameObject()->GetComponent<engine::Button>();
  if (button) button->onClick.AddListener(engine::Delegate<void()>(this, &ButtonOpenPopup::OnClick));
}

void ButtonOpenPopup::OnDestroy() {
  if (button && !button->IsDestroyed())
    button->onClick.RemoveListener(engine::Delegate<void()>(this, &ButtonOpenPopup::OnClick));
}

void ButtonOpenPopup::OnClick() const {
  PopupManager* manager = PopupManager::Instance();
  if (!manager) return;
  // Hiding comes first; the other way round, the popup just shown would be closed too.
  manager->HideAllPopup();
  manager->ShowPopup(PopupID);
}

}  // namespace game
