#pragma once
// A looping spin of the busy overlay's icon: its time advances with game time and can be pushed
// on by hand, so a pause of the game does not freeze it when its owner adds real time.
#include "engine/core/component.h"

namespace game {

class SpinnerAnimation : public engine::Component {
 public:
  explicit SpinnerAnimation(float speed = 360) : degreesPerSecond(speed) {}

  /// Turning speed (clockwise).
  float degreesPerSecond;
  /// Seconds played so far.
  [[nodiscard]] float Time() const { return time_; }
  /// Moves the animation on by `seconds` and applies the pose.
  void AddTime(float seconds);

 protected:
  /// Advances by the frame's game time.
  void Update() override;

 private:
  float time_ = 0;
};

}  // namespace game
