// Which components each loop pass reaches, and in which order, while components come and go,
// are enabled and disabled or change parents during the frame.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Shared by all loggers in call order, so that the order across components can be compared.
std::vector<std::string> g_calls;

/// Logs Start, FixedUpdate, Update and LateUpdate; `onStart` / `onUpdate` act on other objects.
class Logger : public Component {
 public:
  explicit Logger(std::string tag) : tag_(std::move(tag)) {}
  // Each runs after its own call is logged, so the log shows the call ahead of whatever the
  // callback changes.
  std::function<void()> onStart, onUpdate;
  // Lets a test or another component's callback switch idleness from outside.
  void Idle(bool idle) { SetIdle(idle); }

 protected:
  void Start() override {
    g_calls.push_back(tag_ + ".Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override { g_calls.push_back(tag_ + ".Fixed"); }
  void Update() override {
    g_calls.push_back(tag_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { g_calls.push_back(tag_ + ".Late"); }

 private:
  std::string tag_;
};

/// Overrides Update alone.
class UpdateOnly : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

/// Overrides no hook of the loop.
class Inert : public Component {};

class HookDispatch : public support::EngineTest {
 protected:
  // The log outlives a single test, so each one starts by emptying it.
  HookDispatch() { g_calls.clear(); }
  // Tests rely on the order of these calls, as the passes go by creation order.
  static Logger* Make(const std::string& tag, GameObject* parent = nullptr) {
    return GameObject::Create(tag, parent)->AddComponent<Logger>(tag);
  }
  /// The Update calls of the next frame, in order.
  std::vector<std::string> UpdatesOfNextFrame() {
    // Drops what earlier frames logged; Start, Fixed and Late calls of the new frame are filtered
    // out below.
    g_calls.clear();
    Frames(1);
    std::vector<std::string> updates;
    for (const auto& call : g_calls)
      if (call.ends_with(".Update")) updates.push_back(call);
    return updates;
  }
};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(HookDispatch, OnlyTheHooksAClassOverridesAreCalled) {
  auto* go = GameObject::Create("mixed");
  go->AddComponent<Inert>();
  auto* updating = go->AddComponent<UpdateOnly>();
  go->AddComponent<Inert>();
  Frames(1);
  const std::uint64_t before = World::Get().HookCalls();
  Frames(10);
  // Ten frames cost ten calls: the one Update of UpdateOnly per frame, and none for the hooks that
  // it and the two Inert components leave alone. The count of 11 below includes the first frame,
  // run before the reading.
  EXPECT_EQ(World::Get().HookCalls() - before, 10u);
  EXPECT_EQ(updating->updates, 11);
}

TEST_F(HookDispatch, AComponentBackOnTheListKeepsItsPlaceInCreationOrder) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  Frames(1);
  b->SetEnabled(false);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
  b->SetEnabled(true);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"b.Update", "c.Update"}));
  a->gameObject()->SetActive(true);
  c->gameObject()->SetActive(false);
  // Off and on again with no frame between; c must neither appear twice nor lose its place, and a
  // returns to the front rather than to the end.
  c->gameObject()->SetActive(true);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(HookDispatch, ChangesDuringAPassReachOnlyTheComponentsNotYetVisited) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  auto* d = Make("d");
  Frames(1);
  a->SetEnabled(false);
  d->SetEnabled(false);
  // b brings back the earlier a (its turn is past) and the later d (still to come), c hides itself.
  b->onUpdate = [&] {
    a->SetEnabled(true);
    d->SetEnabled(true);
    c->SetEnabled(false);
    b->onUpdate = nullptr;
  };
  // c was switched off before its turn, so it is missing from this very pass, while a has to wait
  // for the next frame.
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"b.Update", "d.Update"}));
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update", "d.Update"}));
}

// Being created in the middle of a frame gives the new component no Start and no LateUpdate in
// that frame, so LateUpdate cannot run ahead of Start.
TEST_F(HookDispatch, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  auto* a = Make("a");
  Logger* added = nullptr;
  Frames(1);
  a->onUpdate = [&] {
    added = Make("new");
    a->onUpdate = nullptr;
  };
  g_calls.clear();
  Frames(1);
  EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "new.Late") == g_calls.end());
  EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "new.Start") == g_calls.end());
  ASSERT_NE(added, nullptr);
  g_calls.clear();
  Frames(1);
  ASSERT_FALSE(g_calls.empty());
  // Start comes first in the whole log, ahead of the fixed and normal updates of the older a.
  EXPECT_EQ(g_calls.front(), "new.Start");
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "new.Update"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "new.Late"), 1);
}

// Creation order is early, middle, late, made. When middle starts, the turn of early is past and
// late is still to come; made is new and waits for the next frame although it would come last.
TEST_F(HookDispatch, AStartThatWakesOthersStartsOnlyThoseStillToCome) {
  auto* early = Make("early");
  auto* middle = Make("middle");
  auto* late = Make("late");
  early->gameObject()->SetActive(false);
  late->gameObject()->SetActive(false);
  Logger* made = nullptr;
  middle->onStart = [&] {
    early->gameObject()->SetActive(true);
    late->gameObject()->SetActive(true);
    made = Make("made");
  };
  Frames(1);
  const Calls firstStarts{"middle.Start", "late.Start"};
  Calls starts;
  for (const auto& call : g_calls)
    if (call.ends_with(".Start")) starts.push_back(call);
  EXPECT_EQ(starts, firstStarts);
  // Though active by now, early gets no Update before its Start.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "early.Update"), 0);
  g_calls.clear();
  Frames(1);
  // The two left over start in creation order at the head of the next frame.
  EXPECT_EQ(g_calls.front(), "early.Start");
  EXPECT_EQ(g_calls.at(1), "made.Start");
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"early.Update", "middle.Update", "late.Update", "made.Update"}));
}

TEST_F(HookDispatch, ReparentingUnderAnInactiveObjectTakesTheComponentOffEveryPass) {
  auto* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto* a = Make("a");
  auto* b = Make("b");
  Frames(1);
  // Only the parent changes here; b itself is never disabled, yet it must drop out of every pass.
  b->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(b->IsActiveAndEnabled());
  g_calls.clear();
  Frames(3);
  for (const auto& call : g_calls) EXPECT_EQ(call.rfind("b.", 0), std::string::npos) << call;
  b->transform()->SetParent(nullptr);
  EXPECT_TRUE(b->IsActiveAndEnabled());
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update"}));
  GameObject::Destroy(a->gameObject());
  // Destroy only marks the object, so its component still counts as active until the frame has
  // run.
  EXPECT_TRUE(a->IsActiveAndEnabled());  // until the end of the frame
  Frames(1);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"b.Update"}));
}

TEST_F(HookDispatch, EveryFixedStepOfAFrameReachesTheFixedUpdates) {
  Make("a");
  Frames(1);
  g_calls.clear();
  // Moves the clock by hand and ticks the loop once, so that one frame has to catch up on 0.1
  // seconds; five steps mean 0.02 seconds each.
  driver().clock().Advance(0.1);  // five physics steps in one frame
  MainLoop::Tick();
  ASSERT_EQ(MainLoop::FixedStepsLastFrame(), 5);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Fixed"), 5);
  // However many fixed steps run, the frame still closes with LateUpdate.
  EXPECT_EQ(g_calls.back(), "a.Late");
}

// b is removed for good while the Update pass is under way. The pass must then neither call b nor
// skip c, whose position behind b may have shifted.
TEST_F(HookDispatch, DestructionFlushedFromAHookLeavesThePassOnTheRightComponents) {
  auto* a = Make("a");
  auto* b = Make("b");
  Make("c");
  Frames(1);
  a->onUpdate = [&] {
    GameObject::Destroy(b->gameObject());
    World::Get().FlushDestroyed();
    a->onUpdate = nullptr;
  };
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
}

TEST_F(HookDispatch, AnIdleComponentGetsNoUpdateHookAndWakesInItsPlace) {
  Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  auto* d = Make("d");
  Frames(1);
  b->Idle(true);
  g_calls.clear();
  Frames(1);
  // Each pass goes through all components before the next pass begins, and the idle b is absent
  // from all three.
  EXPECT_EQ(g_calls,
            (Calls{"a.Fixed", "c.Fixed", "d.Fixed", "a.Update", "c.Update", "d.Update", "a.Late", "c.Late", "d.Late"}));
  // c wakes the earlier b (its turn is past) and puts the later d to sleep, then wakes it again
  // (still to come, so it is reached in this pass).
  c->onUpdate = [&] {
    b->Idle(false);
    d->Idle(true);
    c->onUpdate = nullptr;
  };
  // d fell asleep before its turn and is left out at once.
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
  c->onUpdate = [&] {
    d->Idle(false);
    c->Idle(true);
    c->onUpdate = nullptr;
  };
  // b, woken in the last frame, is back between a and c. c still shows, as it fell asleep during
  // its own Update; it is missing from the next frame on.
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update", "c.Update", "d.Update"}));
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update", "d.Update"}));
}

TEST_F(HookDispatch, IdlenessOutlastsLeavingAndRejoiningThePasses) {
  auto* a = Make("a");
  auto* b = Make("b");
  Make("c");
  // Idleness is a state of its own beside enabled and active: going inactive and back does not
  // clear it.
  b->Idle(true);  // before it ever starts
  Frames(1);
  EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "b.Start") != g_calls.end()) << "Start is not an update hook";
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "c.Update"}));
  b->SetEnabled(false);
  // Cleared while b is off every pass, so it takes effect when b is enabled again.
  b->Idle(false);
  b->SetEnabled(true);
  EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a.Update", "b.Update", "c.Update"}));
  a->Idle(true);
  const std::uint64_t before = World::Get().HookCalls();
  Frames(1);
  // The frame has one fixed step, so each of the two gets FixedUpdate, Update and LateUpdate once:
  // 2 * 3 = 6.
  EXPECT_EQ(World::Get().HookCalls() - before, 6u) << "b and c, three hooks each";
}
