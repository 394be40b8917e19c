/*
 * Checks the static request hub, where one handler per identifier answers through a reply
 * callback. The direct form returns when the handler does, with the last answer given or a
 * default; the asynchronous form returns a task that can also be completed by a later reply. The
 * tests cover missing, repeated, late and wrongly typed answers in both forms, since the two treat
 * some of them differently.
 */
#include "game/common/request_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

using Action = RequestManager::Action;
using Reply = RequestManager::Reply;

// Answers with a fixed number.
struct Answerer {
  // The answer is given inside the handler's own call, so a request to it is complete when the
  // handler returns.
  int answer;
  void Answer(std::any, Reply reply) { reply(answer); }
  // The handler keeps a pointer to this object, which must therefore live as long as it can be
  // called.
  [[nodiscard]] Action Handler() { return Action(this, &Answerer::Answer); }
};

class RequestManagerTest : public ::testing::Test {
 protected:
  // Registrations are static, so they are cleared on both sides of a test; the handlers refer to
  // locals that end with it.
  RequestManagerTest() { RequestManager::Reset(); }
  ~RequestManagerTest() override { RequestManager::Reset(); }
};

TEST_F(RequestManagerTest, NoHandlerGivesTheDefault) {
  // The default follows the requested type: 0 for a number, an empty string, and null for a
  // pointer.
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 0);
  EXPECT_EQ(RequestManager::RequestData<std::string>(RequestID::GetMaxMap), "");
  EXPECT_EQ(RequestManager::RequestData<const int*>(RequestID::GetMaxMap), nullptr);
  Answerer bot{20};
  RequestManager::Register(RequestID::GetMaxMap, bot.Handler());
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 20);
  RequestManager::UnRegister(RequestID::GetMaxMap);
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 0);
  RequestManager::UnRegister(RequestID::GetMaxMap);  // nothing left: no effect
}

TEST_F(RequestManagerTest, LastRegistrationWinsAndUnRegisterRemovesWhoeverIsThere) {
  Answerer first{1};
  Answerer second{2};
  RequestManager::Register(RequestID::GetBotCurCount, first.Handler());
  // The second registration replaces the first instead of joining it, unlike subscriptions to an
  // event.
  RequestManager::Register(RequestID::GetBotCurCount, second.Handler());
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetBotCurCount), 2);
  RequestManager::UnRegister(RequestID::GetBotCurCount);  // not tied to the registering object
  EXPECT_FALSE(RequestManager::HasHandler(RequestID::GetBotCurCount));
}

TEST_F(RequestManagerTest, ReplyCountsAsTheAnswerWhateverItsNumber) {
  const struct {
    const char* what;
    // Receives the reply callback itself, so that a case can call it once, twice or not at all.
    std::function<void(Reply&)> replies;
    int expected;
  } cases[] = {
      {"one reply", [](Reply& r) { r(7); }, 7},
      {"a later reply overwrites an earlier one", [](Reply& r) { r(7), r(9); }, 9},
      {"no reply gives the default", [](Reply&) {}, 0},
      {"an empty reply gives the default", [](Reply& r) { r(std::any{}); }, 0},
  };
  for (const auto& c : cases) {
    // Each round replaces the handler of the previous case. The captured reference to the case is
    // used only while that case is current.
    RequestManager::Register(RequestID::GetCurStageReward,
                             Action(this, "answer", [&c](std::any, Reply reply) { c.replies(reply); }));
    EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetCurStageReward), c.expected) << c.what;
  }
}

TEST_F(RequestManagerTest, ArgumentReachesTheHandler) {
  // The argument travels as a std::any holding an int: 21 goes in, and twice that comes back.
  RequestManager::Register(RequestID::GetEnemyCurAge, Action(this, "double", [](std::any obj, Reply reply) {
                             reply(2 * std::any_cast<int>(obj));
                           }));
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetEnemyCurAge, 21), 42);
}

TEST_F(RequestManagerTest, AnswerOfAnotherTypeIsAnError) {
  // The text "20" is not converted to a number; the stored type must match the requested one.
  RequestManager::Register(RequestID::GetMaxMap,
                           Action(this, "text", [](std::any, Reply reply) { reply(std::string("20")); }));
  EXPECT_THROW((void)RequestManager::RequestData<int>(RequestID::GetMaxMap), std::bad_any_cast);
}

TEST_F(RequestManagerTest, HandlerReplacingItselfWhileAnsweringStillAnswers) {
  Answerer later{5};
  RequestManager::Register(RequestID::GetMaxMap, Action(this, "replace", [&later](std::any, Reply reply) {
                             // The replacement takes the place of the handler that is still
                             // running. That handler goes on to use its reply, so it must stay
                             // usable until it returns. The first request thus gives 4, and the
                             // new handler answers 5 from then on.
                             RequestManager::Register(RequestID::GetMaxMap, later.Handler());
                             reply(4);
                           }));
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 4);
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 5);
}

TEST_F(RequestManagerTest, LateReplyToAFinishedRequestIsHarmless) {
  Reply kept;
  // The reply is moved out of the handler so that it can be called after the request has ended.
  RequestManager::Register(RequestID::GetMaxMap,
                           Action(this, "keep", [&kept](std::any, Reply reply) { kept = std::move(reply); }));
  EXPECT_EQ(RequestManager::RequestData<int>(RequestID::GetMaxMap), 0);
  kept(3);  // the requester is gone; the answer goes nowhere
}

TEST_F(RequestManagerTest, AsyncWithoutHandlerIsCompleteWithTheDefault) {
  auto task = RequestManager::RequestDataAsync<int>(RequestID::GetMaxMap);
  // The result is read only once the task is known to be done, hence the fatal check.
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 0);
}

TEST_F(RequestManagerTest, AsyncIsCompleteWhenTheHandlerRepliedBeforeReturning) {
  Answerer bot{12};
  RequestManager::Register(RequestID::GetMaxMap, bot.Handler());
  auto task = RequestManager::RequestDataAsync<int>(RequestID::GetMaxMap);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 12);
}

TEST_F(RequestManagerTest, AsyncCompletesAtTheFirstLaterReply) {
  Reply kept;
  RequestManager::Register(RequestID::GetMaxMap,
                           Action(this, "keep", [&kept](std::any, Reply reply) { kept = std::move(reply); }));
  auto task = RequestManager::RequestDataAsync<int>(RequestID::GetMaxMap);
  // The handler returned without replying, so the task stays open until the callback is used.
  EXPECT_FALSE(task.IsDone());
  kept(8);
  ASSERT_TRUE(task.IsDone());
  // The first reply settled the task, so this one is ignored and the result stays 8. In the direct
  // form a second reply made during the handler would win instead.
  kept(9);
  EXPECT_EQ(task.Result(), 8);
}

TEST_F(RequestManagerTest, AsyncFailsWhenTheHandlerThrowsOrAnswersAnotherType) {
  const struct {
    const char* what;
    std::function<void(Reply&)> handler;
  } cases[] = {
      {"handler throws", [](Reply&) { throw std::runtime_error("no bot"); }},
      {"answer of another type", [](Reply& r) { r(std::string("x")); }},
  };
  // Neither error leaves RequestDataAsync itself: the call returns a task as usual and the failure
  // is kept in it.
  for (const auto& c : cases) {
    RequestManager::Register(RequestID::GetMaxMap,
                             Action(this, "fail", [&c](std::any, Reply reply) { c.handler(reply); }));
    auto task = RequestManager::RequestDataAsync<int>(RequestID::GetMaxMap);
    // A failed task also counts as done, so code waiting for it does not hang.
    ASSERT_TRUE(task.IsDone()) << c.what;
    EXPECT_TRUE(task.IsFaulted()) << c.what;
  }
}

}  // namespace
}  // namespace game
