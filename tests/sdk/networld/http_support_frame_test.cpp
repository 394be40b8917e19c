// The SDK's request task (a sending routine, its callback, the awaiting task) resumes as soon as
// the loop's wait between frames takes the answer in, with no frame run.
#include <gtest/gtest.h>

#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "engine/net/web_request.h"
#include "sdk/networld/zunbo_http_support.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

class HttpSupportFrameTest : public support::ZunboSdkTest {};

TEST_F(HttpSupportFrameTest, AnswerTakenInByTheWaitBetweenFramesCompletesTheRequestTaskAtOnce) {
  Frames(1);
  const auto frame = engine::Time::FrameCount();
  auto task = ZunboHttpSupport::SendRequest(support::ZunboTestServer::kHealthPath, "GET", "", 10);
  ASSERT_FALSE(task.IsDone());

  EXPECT_TRUE(engine::MainLoop::WaitOnTransfers(10));

  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(engine::Time::FrameCount(), frame);
  const WebRequest record = task.Result();
  EXPECT_EQ(record.result, kSuccess);
  EXPECT_EQ(record.text, "ok");
}

}  // namespace
}  // namespace zunbo
