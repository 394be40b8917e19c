#pragma once
// Start and stop of restartable routines held in a handle variable.
#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace game {

class RoutineExtensions {
 public:
  RoutineExtensions() = delete;

  /// Stops the routine held in `handle` (if any) and clears it; then, only when the component's
  /// object is active in the scene, starts `routine` on the component and keeps its handle.
  static void StartCrt(engine::Component* component, engine::Coroutine& handle, engine::Routine routine);
  /// Stops the routine held in `handle` (if any) and clears it.
  static void StopCrt(engine::Component* component, engine::Coroutine& handle);
};

}  // namespace game
