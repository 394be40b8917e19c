#include "game/popup/spinner_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"

namespace game {

void SpinnerAnimation::AddTime(float seconds) {
  time_ += seconds;
  // Clockwise turn; the angle is wrapped so long runs keep their precision.
  transform()->SetLocalRotation(-std::fmod(time_ * degreesPerSecond, 360.0f));
}

void SpinnerAnimation::Update() { AddTime(engine::Time::DeltaTime()); }

}  // namespace game
