// An answer reaches the task awaiting it in the frame it arrives in: the loop's wait on the
// transfers' sockets between frames resumes it at once, and an answer taken in by a poll outside
// the loop resumes it in the next frame's pass over the waits, in queue order. Waits on sockets are bounded in real
// time, so a broken server cannot hang a test; the manual clock never advances during them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/async/task_awaiters.h"
#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/net/web_request.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace engine {
namespace {

using support::LoopbackHttpServer;

// Real seconds the loop may wait on the loopback server; far beyond any answer it gives.
constexpr double kAnswerBound = 10;
constexpr int kMaxPolls = 200;

struct Resumption {
  std::int64_t frame = -1;
  bool answer_seen_by_update = false;
  std::string body;
};

Task<> SendAndAwait(std::string url, Resumption* resumed) {
  auto request = WebRequest::Get(std::move(url));
  request->Send();
  const WebRequest* transfer = request.get();
  auto done = [transfer] { return transfer->IsDone(); };
  co_await WaitUntilAsync(done);
  resumed->frame = Time::FrameCount();
  resumed->body = request->ResponseText();
}

// Notes in its Update whether the task had resumed by then.
class UpdateWitness : public Component {
 public:
  Resumption* watched = nullptr;

 protected:
  void Update() override {
    if (watched->frame >= 0) watched->answer_seen_by_update = true;
  }
};

class WebRequestFrameTest : public support::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start([this](httplib::Server& s) {
      s.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
      s.Get("/held", [this](const httplib::Request&, httplib::Response&) { server_.WaitUntilReleased(); });
    }));
  }
  void TearDown() override { server_.Stop(); }

  // Runs one frame whose update phase starts the task.
  Task<> StartInAFrame(const std::string& path, Resumption* resumed) {
    std::optional<Task<>> task;
    const int hook = MainLoop::AddFrameHook([&] {
      if (!task) task.emplace(SendAndAwait(server_.Url(path), resumed));
    });
    Frames(1);
    MainLoop::RemoveFrameHook(hook);
    return std::move(*task);
  }

  LoopbackHttpServer server_;
};

TEST_F(WebRequestFrameTest, WaitOnTheSocketsBetweenFramesResumesTheTaskInTheFrameItSentIn) {
  Resumption resumed;
  Task<> task = StartInAFrame("/ping", &resumed);
  const std::int64_t sent_in = Time::FrameCount();
  ASSERT_FALSE(task.IsDone());

  EXPECT_TRUE(MainLoop::WaitOnTransfers(kAnswerBound));

  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(resumed.frame, sent_in);
  EXPECT_EQ(Time::FrameCount(), sent_in);
  EXPECT_EQ(resumed.body, "pong");
}

TEST_F(WebRequestFrameTest, AnswerTakenInBetweenFramesResumesTheTaskInTheNextFrame) {
  Resumption resumed;
  GameObject::Create("witness")->AddComponent<UpdateWitness>()->watched = &resumed;
  Task<> task = StartInAFrame("/ping", &resumed);
  const std::int64_t sent_in = Time::FrameCount();
  // A poll outside the loop (a tool's, say) takes the answer in; no wait is checked there.
  for (int i = 0; i < kMaxPolls && WebRequest::InFlight() > 0; ++i) WebRequest::PollAllWait(50);
  ASSERT_FALSE(task.IsDone());

  Frames(1);

  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(resumed.frame, sent_in + 1);
  // In the frame's pass over the waits, after Update, as any wait of the frame.
  EXPECT_FALSE(resumed.answer_seen_by_update);
}

TEST_F(WebRequestFrameTest, WaitOnTheSocketsEndsAtItsBoundWhileTheServerHoldsTheAnswer) {
  Resumption resumed;
  Task<> task = StartInAFrame("/held", &resumed);

  EXPECT_FALSE(MainLoop::WaitOnTransfers(0.05));

  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(WebRequest::InFlight(), 1u);
  server_.Release();
  EXPECT_TRUE(MainLoop::WaitOnTransfers(kAnswerBound));
  EXPECT_TRUE(task.IsDone());
}

TEST(SchedulerConditionWaits, OnlyWaitUntilWaitsThatHoldAreResumedOutsideTheFramePass) {
  MainLoop::Reset();
  HeadlessDriver driver;
  driver.RunFrames(1);
  bool holds = true;
  bool pending = false;
  auto holding = [&holds] { return holds; };
  auto never = [&pending] { return pending; };
  int until_resumed = 0, never_resumed = 0, next_frame_resumed = 0, delay_resumed = 0;
  const auto count = [](int* counter) { return [counter](bool) { ++*counter; }; };
  ScheduledWait until = Scheduler::Make(WaitKind::Until, 0, count(&until_resumed));
  until.predicate = holding;
  ScheduledWait unmet = Scheduler::Make(WaitKind::Until, 0, count(&never_resumed));
  unmet.predicate = never;
  Scheduler::Add(std::move(until));
  Scheduler::Add(std::move(unmet));
  Scheduler::Add(Scheduler::Make(WaitKind::NextFrame, 0, count(&next_frame_resumed)));
  Scheduler::Add(Scheduler::Make(WaitKind::GameSeconds, 0, count(&delay_resumed)));

  Scheduler::RunConditionWaits();

  EXPECT_EQ(until_resumed, 1);
  EXPECT_EQ(never_resumed, 0);
  EXPECT_EQ(next_frame_resumed, 0);
  EXPECT_EQ(delay_resumed, 0);
  EXPECT_EQ(Scheduler::Count(), 3u);
  MainLoop::Reset();
}

}  // namespace
}  // namespace engine
