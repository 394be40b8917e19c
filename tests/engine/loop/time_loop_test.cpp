/*
 * Runs the loop for one second at several time scales and checks that fixed steps and the game
 * clock follow the scale, while the unscaled and real-time clocks and the frame count do not.
 */
#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
class FixedCounter : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};
using TimeLoop = support::EngineTest;
}  // namespace

TEST_F(TimeLoop, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int steps_per_second;
  };
  for (Case c : {Case{1, 50}, Case{2, 100}, Case{0.5f, 25}, Case{0, 0}}) {
    auto* go = GameObject::Create("f");
    auto* counter = go->AddComponent<FixedCounter>();
    Time::SetTimeScale(c.scale);
    RunFor(1.0);
    // One step of tolerance, since a run may begin or end part of the way through a fixed step.
    EXPECT_NEAR(counter->steps, c.steps_per_second, 1) << "scale " << c.scale;
    GameObject::Destroy(go);
    // Lets the deferred destruction happen before the next case.
    Frames(1);
  }
}

TEST_F(TimeLoop, DeltasAndClocks) {
  Time::SetTimeScale(2);
  RunFor(1.0);
  EXPECT_NEAR(Time::GameTime(), 2.0, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 2 * Time::UnscaledDeltaTime());
  EXPECT_EQ(Time::FrameCount(), 60);
}
