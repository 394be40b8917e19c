// Calls on the scheduler's unscaled deadlines fire in the same frame as the tween engine's
// delayed calls they replace, whatever the phase they are made in and the game speed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

/// Makes, in one of its hooks, a scheduler call and a tween delayed call of the same delay.
class BothDelays : public Component {
 public:
  // Names the hook the pair is made in; the two run at different points of a frame, and neither
  // may shift the frame the calls fire in.
  enum class Phase { Update, LateUpdate };
  BothDelays(Phase phase, double seconds) : phase_(phase), seconds_(seconds) {}
  std::int64_t scheduled = 0, tweened = 0;

 protected:
  void Update() override {
    if (phase_ == Phase::Update) Make();
  }
  void LateUpdate() override {
    if (phase_ == Phase::LateUpdate) Make();
  }

 private:
  void Make() {
    // The hooks run every frame, so without this guard each frame would make another pair and
    // overwrite the recorded frames.
    if (made_) return;
    made_ = true;
    // Both callbacks write into this component, so its object has to live until they have fired.
    Scheduler::CallAfterUnscaled(seconds_, [this] { scheduled = Time::FrameCount(); });
    tweens::DelayedCall(
        static_cast<float>(seconds_), [this] { tweened = Time::FrameCount(); }, true);
  }
  Phase phase_;
  double seconds_;
  bool made_ = false;
};

struct Case {
  BothDelays::Phase phase;
  double seconds;
  // Length of one frame in seconds; Name() shows it in milliseconds, so 0.02 is written as 20.
  double frame;
  float timeScale;
  [[nodiscard]] std::string Name() const {
    return std::string(phase == BothDelays::Phase::Update ? "Update" : "LateUpdate") + "After" +
           support::NumberName(seconds) + "sFrame" + support::NumberName(frame * 1000) + "msSpeed" +
           support::NumberName(timeScale);
  }
};
void PrintTo(const Case& c, std::ostream* out) { support::PrintCaseName(c, out); }

class DelayedCallDeadline : public support::EngineTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(DelayedCallDeadline, FiresInTheFrameTheTweenDelayedCallDid) {
  const Case c = GetParam();
  HeadlessDriver driver(c.frame);
  Time::SetTimeScale(c.timeScale);
  auto* both = GameObject::Create("both")->AddComponent<BothDelays>(c.phase, c.seconds);
  // The extra second leaves room for a call that fires late: a delay of 1.0 in frames of 0.5 runs
  // for four frames.
  driver.RunFor(c.seconds + 1.0);
  // Both counters start at 0, so two calls that never fired would otherwise compare as equal.
  ASSERT_GT(both->tweened, 0);
  EXPECT_EQ(both->scheduled, both->tweened);
}

INSTANTIATE_TEST_SUITE_P(
    PhasesFramesAndSpeeds, DelayedCallDeadline,
    ::testing::Values(Case{BothDelays::Phase::Update, 2.0, 0.02, 1}, Case{BothDelays::Phase::LateUpdate, 2.0, 0.02, 1},
                      Case{BothDelays::Phase::Update, 2.0, 1.0 / 60, 1},
                      Case{BothDelays::Phase::LateUpdate, 0.5, 1.0 / 60, 0},
                      Case{BothDelays::Phase::Update, 0.3, 0.04, 3}, Case{BothDelays::Phase::Update, 0, 0.02, 1},
                      Case{BothDelays::Phase::LateUpdate, 0, 0.02, 1}, Case{BothDelays::Phase::Update, 1.0, 0.5, 1}),
    support::CaseName);

// With frames of 0.1 s, the deadlines 0.25 and 0.21 both come due in the third frame, at 0.3 s, so
// "long" goes first because it was made first.
TEST(DelayedCallOrder, CallsDueTogetherRunInTheOrderTheyWereMadeAndTheirOwnCallsWait) {
  MainLoop::Reset();
  HeadlessDriver driver(0.1);
  std::vector<std::string> calls;
  Scheduler::CallAfterUnscaled(0.25, [&] { calls.push_back("long"); });
  Scheduler::CallAfterUnscaled(0.21, [&] {
    calls.push_back("short");
    Scheduler::CallAfterUnscaled(0, [&] { calls.push_back("made by short"); });
  });
  driver.RunFrames(2);
  EXPECT_TRUE(calls.empty());
  driver.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"long", "short"}));
  driver.RunFrames(1);
  EXPECT_EQ(calls.back(), "made by short");
  Scheduler::CallAfterUnscaled(1, [&] { calls.push_back("dropped"); });
  // The reset drops the pending call; the 20 frames that follow cover 2 s, well past its deadline
  // of 1 s.
  MainLoop::Reset();
  driver.RunFrames(20);
  EXPECT_EQ(calls.back(), "made by short");
}
