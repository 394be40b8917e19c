#pragma once
// Behaviour attached to a GameObject, with the loop's hooks:
// Awake (deferred until the object is first active), OnEnable, Start (before the first Update),
// FixedUpdate, Update, LateUpdate, OnDisable (always before OnDestroy), OnDestroy,
// OnApplicationFocus, OnApplicationPause.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/routine.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject* gameObject() const { return game_object_; }
  [[nodiscard]] Transform* transform() const;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, awake and on an object active in the hierarchy (kept up to date on every change).
  [[nodiscard]] bool IsActiveAndEnabled() const { return active_; }
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  /// Awake has run. A component that never woke gets no OnDestroy, so one that is handed data
  /// before it wakes should subscribe to outside values only from Awake on.
  [[nodiscard]] bool IsAwake() const { return awoken_; }

  /// Starts a routine owned by this component; it stops when the object is deactivated or destroyed.
  /// Nothing starts (an empty handle is returned) when the object is inactive.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();

  /// A token cancelled when this component is destroyed.
  [[nodiscard]] CancellationToken GetCancellationTokenOnDestroy();

  /// Whether the loop passes over this component's FixedUpdate, Update and LateUpdate for now.
  [[nodiscard]] bool IsIdle() const { return idle_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// While idle, the loop does not call FixedUpdate, Update or LateUpdate and reads nothing of
  /// the component (every other hook is called as usual). It keeps its place in the loop's order:
  /// woken during a pass, it is called in that pass when its turn is still to come. A class sets
  /// it while its update hooks would have nothing to do.
  void SetIdle(bool idle);

 private:
  friend class GameObject;
  friend class World;

  /// Which of FixedUpdate, Update and LateUpdate this object's class overrides (World's hook
  /// bits); every hook where that cannot be told.
  [[nodiscard]] std::uint8_t OverriddenHooks() const;
  /// A plain function that makes the call `hook` (one of World's update hook bits) makes on this
  /// object; the class of an object never changes, so it stays right for the object's life.
  using HookCall = void (*)(Component*);
  [[nodiscard]] HookCall HookFunction(std::uint8_t hook) const;
  /// Recomputes the cached activity and, when it changed, the World's dispatch lists.
  void RefreshActivity();

  GameObject* game_object_ = nullptr;
  std::uint64_t order_ = 0;  // registration order in the World
  std::uint8_t hooks_ = 0;   // hooks overridden by the class
  std::uint8_t listed_ = 0;  // dispatch lists holding a live entry for it
  bool active_ = false;      // enabled, awake, not destroyed, object active in the hierarchy
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // Two rarely written flags share a byte, so the component part stays 56 bytes.
  bool enable_called_ : 1 = false;  // OnEnable ran and OnDisable has not yet
  bool idle_ : 1 = false;           // update hooks passed over (see SetIdle)
  std::unique_ptr<CancellationTokenSource> destroy_source_;
};

}  // namespace engine

// GameObject completes Component's templates.
#include "engine/core/game_object.h"
