/*
 * Turns changes of a component's enabled flag into paired OnEnable and OnDisable calls, and ties
 * its coroutines and cancellation token to its life. Activity is worked out from the flags on each
 * query, so no cached copy has to be refreshed.
 */
#include "engine/component.h"

#include "engine/game_object.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_->transform(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && game_object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroyed_ || !game_object_->ActiveInHierarchy()) return;
  // The flag changes before the hook runs, so a SetEnabled call made inside the hook already sees
  // the pairing as it stands.
  if (enabled && !enable_called_) {
    enable_called_ = true;
    OnEnable();
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (destroyed_ || !game_object_->ActiveInHierarchy()) return {};
  return RoutineRunner::Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& handle) { RoutineRunner::Stop(handle); }
void Component::StopAllCoroutines() { RoutineRunner::StopAll(this); }

CancellationToken Component::GetCancellationTokenOnDestroy() {
  if (!destroy_source_) {
    destroy_source_ = std::make_unique<CancellationTokenSource>();
    if (destroyed_) destroy_source_->Cancel();
  }
  return destroy_source_->Token();
}

}  // namespace engine
