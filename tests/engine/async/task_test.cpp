/*
 * Checks how tasks complete, fail, wait and get cancelled. The coroutines below run at once up to
 * their first real wait and go on as the tests step frames or time. Results, errors and
 * cancellation are then read from the task, and flags show how far a body got. One test outside
 * the fixture checks that reading an unfinished result aborts.
 */
#include <stdexcept>

#include "engine/async/completion_source.h"
#include "engine/async/task.h"
#include "engine/async/task_awaiters.h"
#include "engine/async/when_all.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
class Host : public Component {};

Task<int> Immediate() { co_return 42; }
Task<int> AfterDelay(double s, int v) {
  co_await Delay(s);
  co_return v;
}
Task<int> Throws() {
  co_await NextFrameAsync();
  throw std::runtime_error("boom");
}
Task<std::string> Catches(bool* caught) {
  try {
    co_await Throws();
  } catch (const std::runtime_error& e) {
    *caught = true;
    co_return e.what();
  }
  co_return "";
}
// The delay is far longer than the test runs, so only the token can end it; the flag would show
// that the body went on.
Task<> WaitOnToken(CancellationToken token, bool* resumed) {
  co_await Delay(100, token);
  *resumed = true;
}
Task<> DelayKinds(bool* game, bool* real) {
  // Both tasks start when their lambdas are called, so the delays run side by side although they
  // are awaited in turn. The flag is a parameter and not a capture: captures live in the temporary
  // lambda object, which is gone by the time the body resumes, while parameters are kept in the
  // coroutine's frame.
  auto g = [](bool* f) -> Task<> {
    co_await Delay(1);
    *f = true;
  }(game);
  auto r = [](bool* f) -> Task<> {
    co_await DelayRealtime(1);
    *f = true;
  }(real);
  // With nothing to wait for, this has to complete by itself, or the outer task would never
  // finish.
  co_await WhenAll(std::vector<Task<>>{});
  co_await g;
  co_await r;
}
Task<> Fails() {
  co_await NextFrameAsync();
  throw std::runtime_error("lost?");
}

using Tasks = support::EngineTest;
}  // namespace

TEST_F(Tasks, TaskThatNeverSuspendsIsCompleteWhenReturned) {
  Task<int> t = Immediate();
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 42);
}

TEST_F(Tasks, ErrorsTravelThroughCoAwait) {
  bool caught = false;
  auto t = Catches(&caught);
  EXPECT_FALSE(t.IsDone());
  Frames(1);
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(caught);
  EXPECT_EQ(t.Result(), "boom");
}

TEST_F(Tasks, DelaysInGameAndRealTime) {
  Time::SetTimeScale(2);
  bool game = false, real = false;
  auto t = DelayKinds(&game, &real);
  RunFor(0.5);
  EXPECT_TRUE(game);
  EXPECT_FALSE(real);
  RunFor(0.5);
  EXPECT_TRUE(real);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(Tasks, WaitingOnADestroyedComponentsTokenEndsWithoutResumingTheBody) {
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  bool resumed = false;
  auto t = WaitOnToken(host->GetCancellationTokenOnDestroy(), &resumed);
  GameObject::Destroy(go);
  Frames(2);
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_FALSE(resumed);
}

TEST_F(Tasks, WhenAllCollectsInOrderAndCompletionSourceResumesAwaiters) {
  std::vector<Task<int>> tasks;
  // The first task ends last, at 0.3 s against 0.1 s, so {1, 2} shows that results keep the order
  // of the list and not that of completion.
  tasks.push_back(AfterDelay(0.3, 1));
  tasks.push_back(AfterDelay(0.1, 2));
  auto all = WhenAll(std::move(tasks));
  TaskCompletionSource<int> source;
  auto pending = source.GetTask();
  bool flag = false;
  auto until = [](bool* f) -> Task<> {
    auto raised = [f] { return *f; };
    co_await WaitUntilAsync(raised);
  }(&flag);
  RunFor(0.5);
  ASSERT_TRUE(all.IsDone());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(pending.IsDone());
  source.TrySetResult(7);
  // The first result wins: the second attempt is refused and the value stays 7.
  EXPECT_FALSE(source.TrySetResult(8));
  EXPECT_EQ(pending.Result(), 7);
  EXPECT_FALSE(until.IsDone());
  // Raising the flag does not resume the waiter; the condition is asked again when a frame runs.
  flag = true;
  Frames(1);
  EXPECT_TRUE(until.IsDone());
}

TEST_F(Tasks, ForgottenTaskLogsItsEscapedError) {
  LogCapture log;
  // Nobody holds the task after this, so the log is the only place where its error can show up.
  Fails().Forget();
  Frames(1);
  EXPECT_TRUE(log.ContainsError("lost?"));
}

TEST(TaskAssertion, ResultOfAnUnfinishedTaskAbortsInEveryBuild) {
  // The statement runs in a child process, so its abort does not end the test run. The message is
  // matched as a pattern, hence the escaped brackets.
  EXPECT_DEATH(
      {
        Task<int> never = AfterDelay(1000, 1);
        (void)never.Result();
      },
      "Assertion failed: IsDone\\(\\) \\(Result\\(\\) of a task that has not finished\\)");
}
