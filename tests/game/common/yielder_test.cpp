/*
 * Measures when the waits that Yielder offers come to an end. Most tests hand a wait to Started,
 * which wraps it in WaitThenMark and runs it, then they advance the engine and look at done. The
 * waits run on one Yielder object that survives scene loads.
 */
#include "game/common/yielder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Waits on `wait`, then raises the flag.
engine::Routine WaitThenMark(engine::Routine wait, bool* done) {
  co_yield std::move(wait);
  *done = true;
}

class YielderTest : public support::EngineTest {
 protected:
  // Returns true if the wait ended inside Run itself, with no frame passed. Otherwise the routine
  // keeps a pointer to done and raises it later, so let one wait end before starting the next, or
  // either could raise the flag.
  bool Started(engine::Routine wait) {
    done = false;
    Yielder::Run(WaitThenMark(std::move(wait), &done));
    return done;
  }
  bool done = false;
  bool flag = false;
};

TEST_F(YielderTest, WaitsThatAreAlreadyOverEndAtOnce) {
  const struct {
    const char* what;
    // A factory, so each wait is built right before its own case runs it.
    std::function<engine::Routine(YielderTest&)> wait;
  } cases[] = {
      {"GetFrames(0)", [](YielderTest&) { return Yielder::GetFrames(0); }},
      {"GetFrames(-2)", [](YielderTest&) { return Yielder::GetFrames(-2); }},
      {"WaitUntil(true)", [](YielderTest&) { return Yielder::WaitUntil([] { return true; }); }},
      {"WaitWhile(false)", [](YielderTest&) { return Yielder::WaitWhile([] { return false; }); }},
      {"WaitForRealSeconds(0)", [](YielderTest&) { return Yielder::WaitForRealSeconds(0); }},
  };
  for (const auto& c : cases) EXPECT_TRUE(Started(c.wait(*this))) << c.what;
}

TEST_F(YielderTest, GetFramesEndsAfterThatManyFrames) {
  EXPECT_FALSE(Started(Yielder::GetFrames(3)));
  Frames(2);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(YielderTest, PredicateWaitsEndAtTheFirstFrameCheckThatSettlesThem) {
  const struct {
    const char* what;
    // Takes the flag's address, so the predicate sees changes made while it waits.
    std::function<engine::Routine(bool*)> wait;
    bool settling;  // the flag's value that ends the wait
  } cases[] = {
      {"WaitUntil", [](bool* f) { return Yielder::WaitUntil([f] { return *f; }); }, true},
      {"WaitWhile", [](bool* f) { return Yielder::WaitWhile([f] { return *f; }); }, false},
  };
  for (const auto& c : cases) {
    // Starts on the value that keeps the wait going: false for WaitUntil, true for WaitWhile.
    flag = !c.settling;
    EXPECT_FALSE(Started(c.wait(&flag))) << c.what;
    Frames(3);
    EXPECT_FALSE(done) << c.what;
    flag = c.settling;
    Frames(1);
    EXPECT_TRUE(done) << c.what;
  }
}

TEST_F(YielderTest, GameSecondsFollowTheGameSpeedAndRealSecondsDoNot) {
  const struct {
    const char* what;
    std::function<engine::Routine()> wait;
    double realSeconds;  // at double speed
  } cases[] = {
      {"Get(1)", [] { return Yielder::Get(1); }, 0.5},
      {"WaitForRealSeconds(1)", [] { return Yielder::WaitForRealSeconds(1); }, 1.0},
  };
  // At double speed one game second takes 0.5 real seconds, while WaitForRealSeconds(1) still
  // takes 1.
  engine::Time::SetTimeScale(2);
  for (const auto& c : cases) {
    EXPECT_FALSE(Started(c.wait())) << c.what;
    // RunFor counts real seconds here. The two runs bracket the expected end: 0.45 and 0.55 for
    // Get(1), 0.95 and 1.05 for the real wait.
    RunFor(c.realSeconds - 0.05);
    EXPECT_FALSE(done) << c.what;
    RunFor(0.1);
    EXPECT_TRUE(done) << c.what;
  }
}

TEST_F(YielderTest, WaitForEndOfFrameEndsWithinTheFrame) {
  EXPECT_FALSE(Started(Yielder::WaitForEndOfFrame()));
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(YielderTest, StopEndsARoutineAndIgnoresAnEmptyHandle) {
  done = false;
  engine::Coroutine handle = Yielder::Run(WaitThenMark(Yielder::GetFrames(2), &done));
  Yielder::Stop(handle);
  Yielder::Stop(engine::Coroutine{});
  // One frame longer than the stopped wait, which would have raised done by now.
  Frames(3);
  EXPECT_FALSE(done);
}

TEST_F(YielderTest, RunnerIsOneObjectThatOutlivesSceneLoads) {
  engine::SceneManager::Register("Other", [] { engine::GameObject::Create("Scenery"); });
  Yielder* runner = Yielder::Instance();
  EXPECT_EQ(runner->gameObject()->Name(), "Yielder");
  EXPECT_EQ(Yielder::Instance(), runner);
  // Five frames reach past the scene load, so the wait can finish only if its runner stays alive.
  EXPECT_FALSE(Started(Yielder::GetFrames(5)));
  (void)engine::SceneManager::LoadSceneAsync("Other");
  Frames(6);
  EXPECT_EQ(Yielder::Instance(), runner);
  EXPECT_TRUE(done);  // its routine ran on across the load
}

}  // namespace
}  // namespace game
