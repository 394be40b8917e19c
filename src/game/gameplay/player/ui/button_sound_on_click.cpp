/*
 * Attaches the click sound to the button as a listener and detaches it when this component is
 * destroyed.
 */
#include "game/gameplay/player/ui/button_sound_on_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/common/audio_manager.h"

namespace game {

void ButtonSoundOnClick::Awake() {
  if (!button) button = gameObject()->GetComponent<engine::Button>();
  if (button) button->onClick.AddListener(engine::Delegate<void()>(this, &ButtonSoundOnClick::OnClick));
}

void ButtonSoundOnClick::OnDestroy() {
  // The button may be destroyed before this component, so that is checked before touching its
  // listeners.
  if (button && !button->IsDestroyed())
    button->onClick.RemoveListener(engine::Delegate<void()>(this, &ButtonSoundOnClick::OnClick));
}

void ButtonSoundOnClick::OnClick() {
  if (auto* audio = AudioManager::Instance()) audio->PlayButton();
}

}  // namespace game
