// What a resumed wait holds (`ScheduledWait::keep`) is let go at once when something else still
// holds it, and only after the pass when the wait held the last of it (freeing it may register
// new waits, which wait for the next pass).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/scheduler.h"
#include "support/engine_fixture.h"

namespace {

using SchedulerHold = support::EngineTest;

void AddNextFrame(std::function<void(bool)> resume, std::shared_ptr<void> keep = nullptr) {
  engine::ScheduledWait wait = engine::Scheduler::Make(engine::WaitKind::NextFrame, 0, std::move(resume));
  wait.keep = std::move(keep);
  engine::Scheduler::Add(std::move(wait));
}

TEST_F(SchedulerHold, AHoldSharedWithOthersIsLetGoRightAfterItsWaitResumes) {
  auto shared = std::make_shared<int>(0);
  long seenByTheNextWait = 0;
  AddNextFrame([](bool) {}, shared);
  AddNextFrame([&](bool) { seenByTheNextWait = shared.use_count(); });
  EXPECT_EQ(shared.use_count(), 2);
  Frames(1);
  EXPECT_EQ(seenByTheNextWait, 1);
  EXPECT_EQ(shared.use_count(), 1);
}

/// Records when it is freed, and registers a wait then.
struct Freed {
  explicit Freed(std::vector<std::string>& log) : events(log) {}
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
  ~Freed() {
    events.push_back("freed");
    AddNextFrame([this_events = &events](bool) { this_events->push_back("registered when freed"); });
  }
  std::vector<std::string>& events;
};

TEST_F(SchedulerHold, TheLastHoldIsLetGoAfterThePassAndWhatItRegistersWaitsForTheNext) {
  std::vector<std::string> events;
  AddNextFrame([&](bool) { events.push_back("resumed"); }, std::make_shared<Freed>(events));
  AddNextFrame([&](bool) { events.push_back("later in the pass"); });
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"resumed", "later in the pass", "freed"}));
  Frames(1);
  EXPECT_EQ(events.back(), "registered when freed");
}

}  // namespace
