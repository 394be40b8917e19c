/*
 * Restarts or stops a routine through a handle variable owned by the caller, so that a new start
 * replaces the old run.
 */
#include "game/common/routine_extensions.h"

#include "engine/core/game_object.h"

namespace game {

void RoutineExtensions::StartCrt(engine::Component* component, engine::Coroutine& handle, engine::Routine routine) {
  // This comes before the activity check, so on an inactive object the old routine still ends and
  // the handle is left empty.
  StopCrt(component, handle);
  if (component != nullptr && component->gameObject()->ActiveInHierarchy())
    handle = component->StartCoroutine(std::move(routine));
}

void RoutineExtensions::StopCrt(engine::Component* component, engine::Coroutine& handle) {
  if (handle) {
    if (component != nullptr) component->StopCoroutine(handle);
    else engine::RoutineRunner::Stop(handle);
  }
  handle = {};
}

}  // namespace game
