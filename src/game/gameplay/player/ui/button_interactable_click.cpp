/*
 * Answers clicks on a button that is not interactable with a sound and its own event.
 */
#include "game/gameplay/player/ui/button_interactable_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/common/audio_manager.h"

namespace game {

void ButtonInteractableClick::Awake() {
  // A button assigned beforehand is kept.
  if (!button) button = gameObject()->GetComponent<engine::Button>();
}

void ButtonInteractableClick::OnPointerClick() {
  // Without a button, clicks are ignored.
  if (!button || button->Interactable()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButton();
  onClick.Invoke();
}

}  // namespace game
