#pragma once
// A pop-in: each time its object is enabled it grows from nothing back to its own scale.
#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace game {

class AnimationScale : public engine::Component {
 public:
  /// Seconds (real time) of the pop-in.
  static constexpr float kDuration = 0.5f;

  /// The scale the object had at creation.
  engine::Vector3 rootScale{1, 1, 1};

 protected:
  void Awake() override;
  /// Sets the scale to 0 and tweens it to `rootScale` with an overshoot, on unscaled time.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenPtr pop_;
};

}  // namespace game
