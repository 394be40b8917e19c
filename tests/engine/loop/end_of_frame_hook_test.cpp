// The main loop's end-of-frame hooks: last in the frame, after deferred destruction, kept
// through a reset of the loop, and free to remove themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "support/engine_fixture.h"

namespace {

using EndOfFrameHook = support::EngineTest;

class Recorder : public engine::Component {
 public:
  // Has to be set before the first frame, as the hooks write through it without a check; the test
  // assigns it right after AddComponent.
  std::vector<std::string>* events = nullptr;
  void Update() override { events->push_back("update"); }
  void LateUpdate() override { events->push_back("late"); }
  void OnDestroy() override { events->push_back("destroyed"); }
};

// One frame runs ahead and its events are cleared, so the list compared holds a single frame from
// start to end.
TEST_F(EndOfFrameHook, RunsLastInTheFrameAfterDeferredDestruction) {
  std::vector<std::string> events;
  auto* object = engine::GameObject::Create("recorder");
  object->AddComponent<Recorder>()->events = &events;
  Frames(1);
  events.clear();
  const int frameHook = engine::MainLoop::AddFrameHook([&] {
    events.push_back("frame hook");
    // Destruction is deferred: the object still gets its LateUpdate in this frame and is destroyed
    // just before the end-of-frame hook.
    engine::GameObject::Destroy(object);
  });
  const int hook = engine::MainLoop::AddEndOfFrameHook([&] { events.push_back("end of frame"); });
  Frames(1);
  // Taken off before the next frame, where it would call Destroy on the same object again.
  engine::MainLoop::RemoveFrameHook(frameHook);
  engine::MainLoop::RemoveEndOfFrameHook(hook);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "frame hook", "late", "destroyed", "end of frame"}));
  Frames(1);
  EXPECT_EQ(events.size(), 5u) << "a removed hook runs no more";
}

TEST_F(EndOfFrameHook, StaysThroughAResetOfTheLoopUntilRemoved) {
  int runs = 0;
  const int hook = engine::MainLoop::AddEndOfFrameHook([&] { ++runs; });
  engine::MainLoop::Reset();
  Frames(2);
  engine::MainLoop::RemoveEndOfFrameHook(hook);
  Frames(1);
  EXPECT_EQ(runs, 2);
}

// The lambda captures both ids by reference because they are known only once AddEndOfFrameHook
// returns. Removing the second hook while the hooks are running must keep it from running in that
// same frame, so after two frames the list holds a single 1.
TEST_F(EndOfFrameHook, AHookMayRemoveItselfAndTheOnesAfterIt) {
  std::vector<int> ran;
  int second = 0;
  int first = 0;
  first = engine::MainLoop::AddEndOfFrameHook([&] {
    ran.push_back(1);
    engine::MainLoop::RemoveEndOfFrameHook(first);
    engine::MainLoop::RemoveEndOfFrameHook(second);
  });
  second = engine::MainLoop::AddEndOfFrameHook([&] { ran.push_back(2); });
  Frames(2);
  EXPECT_EQ(ran, std::vector<int>{1});
}

}  // namespace
