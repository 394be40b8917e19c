/*
 * Keeps a component's cached activity and idle flag in step with the World, finds which update
 * hooks its class overrides, and pairs OnEnable with OnDisable. Code that changes a flag behind
 * the activity must call RefreshActivity afterwards, which tells the World only when the result
 * differs.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_->transform(); }

void Component::RefreshActivity() {
  const bool now = enabled_ && awoken_ && !destroyed_ && game_object_->ActiveInHierarchy();
  if (now == active_) return;
  active_ = now;
  World::Get().Relist(this);
}

void Component::SetIdle(bool idle) {
  if (idle_ == idle) return;
  idle_ = idle;
  World::Get().RefreshIdle(this);
}

#if defined(__GNUC__) && !defined(__clang__)
// g++ can name the function a virtual call on a given object would reach; comparing it with the
// one reached on a plain Component tells whether the class overrides the hook, and the loop calls
// it straight, without reading the object's virtual table on every call. The conversion
// is that g++ extension, so -Wpedantic names it too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
std::uint8_t Component::OverriddenHooks() const {
  using Hook = void (*)(Component*);
  using Member = void (Component::*)();
  // The baseline for the comparison: a hook that resolves to the same function on this object and
  // on self is not overridden.
  static Component plain;
  auto* self = const_cast<Component*>(this);
  // The lookup goes by the object's dynamic type, so it needs a fully constructed object;
  // AddComponent asks only after make_unique has returned.
  auto overrides = [self](Member hook) { return (Hook)(self->*hook) != (Hook)(plain.*hook); };
  std::uint8_t hooks = 0;
  if (overrides(&Component::FixedUpdate)) hooks |= World::kFixedUpdateHook;
  if (overrides(&Component::Update)) hooks |= World::kUpdateHook;
  if (overrides(&Component::LateUpdate)) hooks |= World::kLateUpdateHook;
  return hooks;
}

Component::HookCall Component::HookFunction(std::uint8_t hook) const {
  using Member = void (Component::*)();
  // Any value other than the first two bits is taken as LateUpdate.
  const Member member = hook == World::kFixedUpdateHook ? &Component::FixedUpdate
                        : hook == World::kUpdateHook    ? &Component::Update
                                                        : &Component::LateUpdate;
  return (HookCall)(const_cast<Component*>(this)->*member);
}
#pragma GCC diagnostic pop
#else
std::uint8_t Component::OverriddenHooks() const {
  // Overrides cannot be told here, so every hook is claimed; a hook that is not overridden just
  // runs its empty base body.
  return World::kFixedUpdateHook | World::kUpdateHook | World::kLateUpdateHook;
}

Component::HookCall Component::HookFunction(std::uint8_t hook) const {
  if (hook == World::kFixedUpdateHook) return [](Component* c) { c->FixedUpdate(); };
  if (hook == World::kUpdateHook) return [](Component* c) { c->Update(); };
  return [](Component* c) { c->LateUpdate(); };
}
#endif

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Refreshed ahead of the hooks, so OnEnable and OnDisable already find IsActiveAndEnabled at its
  // new value.
  RefreshActivity();
  if (!awoken_ || destroyed_ || !game_object_->ActiveInHierarchy()) return;
  if (enabled && !enable_called_) {
    // Set before the call, so an OnEnable that disables its own component gets the matching
    // OnDisable.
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
    // A token first asked for after destruction comes back already cancelled.
    if (destroyed_) destroy_source_->Cancel();
  }
  return destroy_source_->Token();
}

}  // namespace engine
