/*
 * Checks the ease curves, then runs tweens on simulated time and tests what they wrote and whether
 * they ended. The tween tests share one pattern: start a tween on a local variable or a transform,
 * advance the clock with RunFor, then compare values and callbacks. Setters capture locals by
 * reference, so those locals are declared before the tween and live until the test ends.
 */
#include "engine/tween/tween.h"
#include "engine/async/task_awaiters.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/tween/ease.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
using Tweens = support::EngineTest;
}

TEST(Ease, EveryEaseHitsItsEndPointsExactly) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InExpo, Ease::OutExpo, Ease::InOutSine, Ease::OutBack,
                 Ease::InBack}) {
    // The arguments are elapsed time, start, change and duration: time 0 gives 3, time 2 gives 3 +
    // 7 = 10. The comparison is exact, so a curve that merely comes close to its end fails.
    EXPECT_EQ(easing::Evaluate(e, 0, 3, 7, 2), 3.f) << static_cast<int>(e);
    EXPECT_EQ(easing::Evaluate(e, 2, 3, 7, 2), 10.f) << static_cast<int>(e);
  }
  EXPECT_GT(easing::Progress(Ease::OutBack, 0.8f), 1.f);  // overshoots
  EXPECT_FLOAT_EQ(easing::Progress(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(Tweens, SequenceWithJoinedTweenEndsWithTheLongerOne) {
  float a = 0, b = 0;
  bool done = false;
  auto seq = tweens::DOSequence();
  seq->Append(tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f));
  // Join starts this tween together with the appended one, so the total is max(0.5, 1.0) = 1.0
  // rather than 1.5.
  seq->Join(tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1.0f));
  seq->OnComplete([&] { done = true; });
  EXPECT_DOUBLE_EQ(seq->TotalDuration(), 1.0);
  RunFor(0.6);
  EXPECT_EQ(a, 1.f);
  EXPECT_FALSE(done);
  RunFor(0.4);
  EXPECT_TRUE(done);
  EXPECT_EQ(b, 1.f);
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0, unscaled = 0;
  tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f);
  tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5f)->SetUpdate(true);
  Time::SetTimeScale(0);
  RunFor(1);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_EQ(unscaled, 1.f);
}

TEST_F(Tweens, KillWithAndWithoutCompleting) {
  auto* go = GameObject::Create("t");
  int completions = 0;
  auto move = tweens::DOMove(go->transform(), {4, 0, 0}, 1);
  move->OnComplete([&] { ++completions; });
  RunFor(0.25);
  // Kill(true) jumps to the end value and fires OnComplete once; the plain Kill further down
  // leaves the object where it is and fires nothing.
  move->Kill(true);
  EXPECT_EQ(go->transform()->Position(), (Vector3{4, 0, 0}));
  EXPECT_EQ(completions, 1);
  auto back = tweens::DOMove(go->transform(), {0, 0, 0}, 1);
  back->OnComplete([&] { ++completions; });
  RunFor(0.25);
  back->Kill();
  const float x = go->transform()->Position().x;
  RunFor(1);
  EXPECT_EQ(go->transform()->Position().x, x);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, PunchScaleSettlesOnTheOriginalAndDelayedCallFires) {
  auto* go = GameObject::Create("p");
  go->transform()->SetLocalScale({2, 2, 2});
  auto punch = tweens::DOPunchScale(go->transform(), {0.5f, 0.5f, 0}, 0.3f);
  bool called = false;
  tweens::DelayedCall(0.5f, [&] { called = true; });
  RunFor(0.1);
  EXPECT_NE(go->transform()->LocalScale(), (Vector3{2, 2, 2}));
  RunFor(0.3);
  EXPECT_EQ(go->transform()->LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(called);
  RunFor(0.2);
  EXPECT_TRUE(called);
}

TEST_F(Tweens, TaskAndRoutineCanWaitForATween) {
  float v = 0;
  auto tween = tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
  // The tween is passed as a parameter because the coroutine frame keeps parameters, while a
  // capture would die with the temporary lambda at the end of this statement.
  auto task = [](TweenPtr t) -> Task<> { co_await t->AwaitCompletion(); }(tween);
  RunFor(0.4);
  EXPECT_FALSE(task.IsDone());
  RunFor(0.2);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(Tweens, LinkedTweenDiesWithItsObject) {
  auto* go = GameObject::Create("l");
  auto move = tweens::DOMove(go->transform(), {5, 0, 0}, 1);
  GameObject::Destroy(go);
  RunFor(0.5);  // must not touch the freed transform
  EXPECT_FALSE(move->IsActive());
}
