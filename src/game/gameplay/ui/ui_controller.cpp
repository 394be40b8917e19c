/*
 * Runs a screen's show and hide as coroutines, with the object's active flag as their only state.
 */
#include "game/gameplay/ui/ui_controller.h"

#include "engine/core/game_object.h"

namespace game {

engine::Routine UIController::Show() {
  if (gameObject()->ActiveSelf()) co_return;
  gameObject()->SetActive(true);
  // The object is already active here, so the show routine can work on a live screen.
  engine::Routine step = OnShow();
  if (step.Valid()) {
    co_yield std::move(step);
  } else {
    co_yield engine::NextFrame{};
  }
}

engine::Routine UIController::Hide() {
  if (!gameObject()->ActiveSelf()) co_return;
  engine::Routine step = OnHide();
  if (step.Valid()) {
    co_yield std::move(step);
  } else {
    co_yield engine::NextFrame{};
  }
  // Switched off last, so the hide routine plays while the screen is still visible.
  gameObject()->SetActive(false);
}

}  // namespace game
