#pragma once
// Behaviour attached to a GameObject, with the loop's hooks:
// Awake (deferred until the object is first active), OnEnable, Start (before the first Update),
// FixedUpdate, Update, LateUpdate, OnDisable (always before OnDestroy), OnDestroy,
// OnApplicationFocus, OnApplicationPause.
#include <memory>
#include <string>
#include <utility>

#include "engine/cancellation.h"
#include "engine/object.h"
#include "engine/routine.h"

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
  /// Enabled, awake and on an object active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;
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

 private:
  friend class GameObject;
  friend class World;

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  std::unique_ptr<CancellationTokenSource> destroy_source_;
};

}  // namespace engine

// GameObject completes Component's templates.
#include "engine/game_object.h"
