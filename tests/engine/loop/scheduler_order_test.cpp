// Waits of different kinds due in the same pass resume in the order they were registered, whether
// they wait in the frame queue, as plain waits or by their deadline; a cancellable timed wait still ends at the
// next pass once cancelled, and a reset ends every wait in the order of registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace {

using SchedulerOrder = support::EngineTest;
using engine::Scheduler;
using engine::WaitKind;

/// Registers a wait that logs `name` (with "cancelled" when it ended so) when it resumes.
void Add(std::vector<std::string>& log, const std::string& name, WaitKind kind, double seconds,
         engine::CancellationToken token = {}) {
  auto wait = Scheduler::Make(
      kind, seconds, [&log, name](bool cancelled) { log.push_back(cancelled ? name + " cancelled" : name); },
      std::move(token));
  if (kind == WaitKind::Until) wait.predicate = [] { return engine::Time::GameTime() >= 0.1 - 1e-9; };
  Scheduler::Add(std::move(wait));
}

TEST_F(SchedulerOrder, WaitsDueInOnePassResumeInTheOrderTheyWereRegistered) {
  std::vector<std::string> log;
  engine::CancellationTokenSource never;
  Add(log, "late timed", WaitKind::GameSeconds, 0.1);
  Add(log, "condition", WaitKind::Until, 0);
  Add(log, "timed", WaitKind::GameSeconds, 0.04);
  Add(log, "cancellable timed", WaitKind::GameSeconds, 0.1, never.Token());
  Add(log, "early timed", WaitKind::GameSeconds, 0.02);
  Add(log, "last timed", WaitKind::GameSeconds, 0.1);
  EXPECT_EQ(Scheduler::Count(), 6u);
  std::vector<std::int64_t> frames;  // the frame of each resumption
  while (log.size() < 6 && engine::Time::GameTime() < 1) {
    const std::size_t before = log.size();
    Frames(1);
    frames.insert(frames.end(), log.size() - before, engine::Time::FrameCount());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"early timed", "timed", "late timed", "condition", "cancellable timed",
                                           "last timed"}));
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_LT(frames[0], frames[1]);
  EXPECT_LT(frames[1], frames[2]);
  EXPECT_EQ(frames[2], frames[5]) << "the waits due at 0.1 s resume in one pass";
  EXPECT_EQ(Scheduler::Count(), 0u);
}

/// What a plain wait resumes: logs its name, and once registers itself again as a fixed-step wait.
struct PlainLog {
  std::vector<std::string>* log;
  std::string name;
  bool again = false;
};
void ResumePlainLog(void* target, bool cancelled) {
  auto* entry = static_cast<PlainLog*>(target);
  entry->log->push_back(cancelled ? entry->name + " cancelled" : entry->name);
  if (!cancelled && entry->again) {
    entry->again = false;
    entry->name += " again";
    Scheduler::AddPlain(WaitKind::FixedStep, ResumePlainLog, std::shared_ptr<void>(entry, [](void*) {}));
  }
}

TEST_F(SchedulerOrder, PlainWaitsResumeInTheirPlacesAmongFullOnesAndAFixedStepOneAtTheNextStep) {
  std::vector<std::string> log;
  PlainLog first{&log, "plain next frame"}, second{&log, "plain fixed", true};
  auto keep = [](PlainLog& entry) { return std::shared_ptr<void>(&entry, [](void*) {}); };
  Add(log, "full next frame", WaitKind::NextFrame, 0);
  Scheduler::AddPlain(WaitKind::NextFrame, ResumePlainLog, keep(first));
  Add(log, "timed", WaitKind::GameSeconds, 0);
  Scheduler::AddPlain(WaitKind::FixedStep, ResumePlainLog, keep(second));
  Add(log, "full fixed", WaitKind::FixedStep, 0);
  engine::HeadlessDriver wide(0.04);  // two fixed steps in its frame
  wide.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"plain fixed", "full fixed", "plain fixed again", "full next frame",
                                           "plain next frame", "timed"}));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(SchedulerOrder, ACancelledTimedWaitEndsAtTheNextPassBeforeItsDeadline) {
  std::vector<std::string> log;
  engine::CancellationTokenSource source;
  Add(log, "timed", WaitKind::GameSeconds, 100, source.Token());
  Frames(1);
  EXPECT_TRUE(log.empty());
  source.Cancel();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"timed cancelled"}));
}

TEST_F(SchedulerOrder, AResetEndsTheTimedWaitsInTheirPlacesAmongTheFramesWaits) {
  std::vector<std::string> log;
  Add(log, "far timed", WaitKind::GameSeconds, 100);
  Add(log, "next frame", WaitKind::NextFrame, 0);
  Add(log, "near timed", WaitKind::GameSeconds, 1);
  Scheduler::Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"far timed cancelled", "next frame cancelled", "near timed cancelled"}));
  EXPECT_EQ(Scheduler::Count(), 0u);
}

}  // namespace
