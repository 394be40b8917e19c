#pragma once
// An input blocker: a component whose own object covers the screen and takes every touch while
// it is active. Not counted: one UnLock ends any number of Lock calls.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

template <class Derived>
class ScreenBlocker : public engine::Component {
 public:
  /// The cached blocker; when none is cached (or it was destroyed), the first one found in the
  /// scene, inactive ones included. Null when the scene has none.
  [[nodiscard]] static Derived* Instance() {
    if (!_ins) _ins = engine::GameObject::FindObjectOfType<Derived>(true);
    return _ins.get();
  }
  /// Raises the blocker (activates its object).
  void Lock() { gameObject()->SetActive(true); }
  /// Lowers the blocker (deactivates its object).
  void UnLock() { gameObject()->SetActive(false); }

 private:
  static inline engine::WeakRef<Derived> _ins;
};

}  // namespace game
