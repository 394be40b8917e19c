#pragma once
// A relay that calls plain callbacks every frame and every physics step.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// Calls `update` every frame and `fixedUpdate` every physics step, each when set.
class UpdateHelper : public engine::Component {
 public:
  /// The last one created (null when it is gone).
  [[nodiscard]] static UpdateHelper* Instance() { return instance.get(); }

  std::function<void()> update;       ///< called every frame when set
  std::function<void()> fixedUpdate;  ///< called every physics step when set

 protected:
  void Awake() override { instance = this; }
  void Update() override {
    if (update) update();
  }
  void FixedUpdate() override {
    if (fixedUpdate) fixedUpdate();
  }

 private:
  static inline engine::WeakRef<UpdateHelper> instance;
};

}  // namespace game
