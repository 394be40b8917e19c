#include "game/popup/loading_manager.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "game/popup/spinner_animation.h"

namespace game {

void LoadingManager::Awake() {
  if (_instance && _instance.get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  gameObject()->SetActive(false);
}

void LoadingManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void LoadingManager::Show() {
  ++countShow;
  gameObject()->SetActive(true);
}

void LoadingManager::Hide() {
  --countShow;
  if (countShow <= 0) {
    countShow = 0;
    gameObject()->SetActive(false);
  }
}

void LoadingManager::Update() {
  // The spinner plays on game time; while the game is paused or sped up it also gets real time.
  if (engine::Time::TimeScale() == 1.0f) return;
  for (SpinnerAnimation* animation : animations)
    if (animation) animation->AddTime(engine::Time::UnscaledDeltaTime());
}

}  // namespace game
