/*
 * Checks what MainLoop::Reset does to work that is still suspended: waiting tasks are resumed as
 * cancelled and run to their end, while a routine is dropped without another step. The helper
 * tasks hold a FrameEnd whose destructor sets a flag, and LiveTaskFrames shows whether their
 * coroutine frames were freed. Scheduler::Count must be 0 after each reset.
 */
#include <gtest/gtest.h>

#include "engine/async/cancellation.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/async/task_awaiters.h"
#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Sets its flag when the frame holding it is destroyed.
struct FrameEnd {
  explicit FrameEnd(bool* f) : flag(f) {}
  ~FrameEnd() { *flag = true; }
  bool* flag;
};

Task<> WaitsGameTime(bool* ended) {
  FrameEnd end(ended);
  co_await Delay(1000);
}
Task<> WaitsRealTime(bool* ended) {
  FrameEnd end(ended);
  co_await DelayRealtime(1000);
}
Task<> WaitsForever(bool* ended) {
  FrameEnd end(ended);
  co_await WaitUntilAsync([] { return false; });
}
Task<> AwaitsInner(bool* ended) {
  FrameEnd end(ended);
  // The inner task marks the flag after this one, so the caller has to pass a pointer with two
  // flags behind it.
  co_await WaitsForever(ended + 1);
}
// Goes on after a cancelled wait and waits again, as a retry loop would.
Task<> KeepsWaiting(int* waits) {
  for (int i = 0; i < 3; ++i) {
    try {
      // Counted before the wait, so a wait that ends in cancellation is counted too.
      ++*waits;
      co_await NextFrameAsync();
    } catch (const OperationCanceledException&) {
    }
  }
}

class Ticker : public Component {};
Routine TicksForever(int* steps) {
  for (;;) {
    ++*steps;
    co_yield WaitForSeconds(1);
  }
}

using SchedulerReset = support::EngineTest;
}  // namespace

TEST_F(SchedulerReset, EndsEveryPendingWaitAsCancelledAndFreesItsFrame) {
  const long before = LiveTaskFrames();
  bool ended[5] = {};
  WaitsGameTime(&ended[0]).Forget();
  WaitsRealTime(&ended[1]).Forget();
  Task<> kept = WaitsForever(&ended[2]);
  AwaitsInner(&ended[3]).Forget();
  Frames(3);
  // Four calls make five frames, because AwaitsInner starts a WaitsForever of its own.
  EXPECT_EQ(LiveTaskFrames(), before + 5);

  MainLoop::Reset();

  EXPECT_EQ(Scheduler::Count(), 0u);
  for (bool e : {ended[0], ended[1], ended[3], ended[4]}) EXPECT_TRUE(e);
  ASSERT_TRUE(kept.IsDone());
  EXPECT_TRUE(kept.IsCanceled());
  // The handle is let go before the frame count is compared, as a kept Task still holds its
  // finished coroutine.
  kept = {};
  EXPECT_TRUE(ended[2]);
  EXPECT_EQ(LiveTaskFrames(), before);
}

// The first wait is made by the call itself; the other two are registered while Reset is
// cancelling, so it has to go on until no wait is left, without a frame being run.
TEST_F(SchedulerReset, ABodyThatWaitsAgainAfterTheCancellationStillRunsToItsEnd) {
  const long before = LiveTaskFrames();
  int waits = 0;
  KeepsWaiting(&waits).Forget();
  MainLoop::Reset();
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(Scheduler::Count(), 0u);
  EXPECT_EQ(LiveTaskFrames(), before);
}

TEST_F(SchedulerReset, DoesNotStepARoutineOn) {
  auto* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
  int steps = 0;
  ticker->StartCoroutine(TicksForever(&steps));
  // StartCoroutine runs the body up to its first yield at once, so the count is 1 before any
  // frame.
  ASSERT_EQ(steps, 1);
  MainLoop::Reset();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Scheduler::Count(), 0u);
}
