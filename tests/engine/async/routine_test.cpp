/*
 * Checks when routines started on a component go on, and what ends them. Small coroutines leave
 * traces in flags, counters or logs owned by the test, which then runs frames or simulated time
 * and compares the traces. A routine runs up to its first wait inside StartCoroutine, so the
 * expected counts include that step. The locals they write to have to outlive the routines.
 */
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
class Host : public Component {};

Routine MarkAfter(YieldInstruction wait, bool* done) {
  co_yield std::move(wait);
  *done = true;
}

Routine Inner(std::vector<int>* log) {
  log->push_back(1);
  co_yield NextFrame{};
  log->push_back(2);
}

// Yielding another routine waits for its end, so the numbers must come out in the order 0, 1, 2,
// 3.
Routine Outer(std::vector<int>* log) {
  log->push_back(0);
  co_yield Inner(log);
  log->push_back(3);
}

// The first tick comes at the start, before any frame, so after n frames the counter stands at n +
// 1.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_yield NextFrame{};
  }
}

using Routines = support::EngineTest;
}  // namespace

TEST_F(Routines, GameTimeWaitsScaleAndRealTimeWaitsDoNot) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  // Game time runs twice as fast, so one game second is over after half a real one, while the
  // real-time wait needs the full second.
  Time::SetTimeScale(2);
  bool game = false, real = false;
  host->StartCoroutine(MarkAfter(WaitForSeconds{1}, &game));
  host->StartCoroutine(MarkAfter(WaitForSecondsRealtime{1}, &real));
  RunFor(0.5);
  EXPECT_TRUE(game);
  EXPECT_FALSE(real);
  RunFor(0.5);
  EXPECT_TRUE(real);
}

TEST_F(Routines, AtTimeScaleZeroGameWaitsStopButRealWaitsGoOn) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0);
  bool game = false, real = false, fixed = false;
  host->StartCoroutine(MarkAfter(WaitForSeconds{0.1}, &game));
  host->StartCoroutine(MarkAfter(WaitForSecondsRealtime{0.1}, &real));
  // Waits for a fixed update, and none comes while game time stands still.
  host->StartCoroutine(MarkAfter(WaitForFixedUpdate{}, &fixed));
  RunFor(1);
  EXPECT_FALSE(game);
  EXPECT_FALSE(fixed);
  EXPECT_TRUE(real);
}

TEST_F(Routines, WaitsThatEndAtOnceOrAfterAFrame) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool until = false, whilst = false, next = false, eof = false;
  host->StartCoroutine(MarkAfter(WaitUntil{[] { return true; }}, &until));
  host->StartCoroutine(MarkAfter(WaitWhile{[] { return false; }}, &whilst));
  host->StartCoroutine(MarkAfter(NextFrame{}, &next));
  host->StartCoroutine(MarkAfter(WaitForEndOfFrame{}, &eof));
  // Both conditions are already met when first asked, so these bodies finish inside
  // StartCoroutine; the other two waits need a frame.
  EXPECT_TRUE(until);
  EXPECT_TRUE(whilst);
  EXPECT_FALSE(next);
  EXPECT_FALSE(eof);
  Frames(1);
  EXPECT_TRUE(next);
  EXPECT_TRUE(eof);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int> log;
  host->StartCoroutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  // A single frame both ends the inner routine and carries the outer one on; no extra frame is
  // lost between them.
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Routines, StopsWhenTheObjectIsDeactivatedOrDestroyedOrStopped) {
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  int a = 0, b = 0;
  host->StartCoroutine(Forever(&a));
  Coroutine hb = host->StartCoroutine(Forever(&b));
  Frames(2);
  EXPECT_EQ(a, 3);
  host->StopCoroutine(hb);
  Frames(1);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 3);
  // Deactivating ends the routine for good. After reactivation only the newly started one ticks: 5
  // at its start and 6 in the last frame before the destruction.
  go->SetActive(false);
  Frames(3);
  EXPECT_EQ(a, 4);
  // The body does not get even its first step: a tick here would make the final count 7.
  EXPECT_FALSE(host->StartCoroutine(Forever(&a)));  // nothing starts on an inactive object
  go->SetActive(true);
  host->StartCoroutine(Forever(&a));
  GameObject::Destroy(go);  // takes effect at the end of the next frame, after one more step
  Frames(3);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(Routines, AStoppedRoutinesConditionIsNotAskedAgain) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int asked = 0;
  bool done = false;
  Coroutine handle = host->StartCoroutine(MarkAfter(WaitUntil{[&asked] {
                                                      ++asked;
                                                      return false;
                                                    }},
                                                    &done));
  Frames(2);
  // Compares with a sampled count, so the test does not depend on how often a condition is asked
  // per frame.
  const int before = asked;
  host->StopCoroutine(handle);
  Frames(3);
  EXPECT_EQ(asked, before);
  EXPECT_FALSE(done);
}

TEST_F(Routines, StoppingSomeRoutinesOfAnObjectInAnyOrderLeavesTheOthersRunning) {
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  int ticks[4] = {};
  Coroutine handles[4];
  for (int i = 0; i < 4; ++i) handles[i] = host->StartCoroutine(Forever(&ticks[i]));
  host->StopCoroutine(handles[0]);  // the first, then the one that took its place, then the last
  host->StopCoroutine(handles[3]);
  host->StopCoroutine(handles[3]);  // stopping twice changes nothing
  Frames(2);
  // The stopped routines keep only the tick from their start; the other two add one for each of
  // the two frames, giving 3.
  EXPECT_EQ(ticks[0], 1);
  EXPECT_EQ(ticks[1], 3);
  EXPECT_EQ(ticks[2], 3);
  EXPECT_EQ(ticks[3], 1);
  EXPECT_EQ(RoutineRunner::Count(), 2u);
  host->StopCoroutine(handles[2]);
  Frames(1);
  EXPECT_EQ(ticks[1], 4);
  EXPECT_EQ(ticks[2], 3);
  EXPECT_EQ(RoutineRunner::Count(), 1u);
  go->SetActive(false);  // stops the rest at once
  EXPECT_EQ(RoutineRunner::Count(), 0u);
  // The handle outlived its routine, which the deactivation already ended; using it must change
  // nothing.
  host->StopCoroutine(handles[1]);
  Frames(1);
  EXPECT_EQ(ticks[1], 4);
}
