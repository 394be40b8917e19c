/*
 * Tests deep links at two levels: the query parser on plain strings, and the handler that acts on
 * the mguid parameter. Before login the handler keeps the referral in
 * ZunboLoginSupport::UidReward, and the next login request carries it; after login it posts the
 * referral at once. Links reach the handler by a direct call, from the launch address when it
 * starts, or from the application's activation event.
 */
#include "sdk/modules/identity/deep_link_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Copies the parsed parameters into a plain list, so that one comparison covers names, values,
// their number and their order.
Params Parse(const std::string& input) {
  const auto parsed = DeepLinkHandler::ParseQueryParams(input);
  return Params(parsed.begin(), parsed.end());
}

TEST(DeepLinkQuery, TheFirstOccurrenceWinsNamesIgnoreCaseAndABareNameIsEmpty) {
  // "A=2" repeats the name "a" and is dropped, which leaves two entries, and a lookup in either
  // case gives "1".
  const auto parsed = DeepLinkHandler::ParseQueryParams("https://lanewar.example/open?a=1&A=2&b");
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed.at("a"), "1");
  EXPECT_EQ(parsed.at("A"), "1");
  EXPECT_EQ(parsed.at("b"), "");
}

TEST(DeepLinkQuery, PiecesAndEscapes) {
  struct Case {
    std::string input;
    Params expected;
  };
  // Without a "?" that separates, the whole input is read as the query. Empty pieces between "&"
  // are skipped, and the first "=" ends the name, so "k=a=b" gives "a=b". Names are unescaped as
  // well as values: "n%61me" becomes "name". An incomplete or non-hex escape is kept as text.
  const std::vector<Case> cases = {
      {"", {}},
      {"mguid=abc", {{"mguid", "abc"}}},
      {"lanewar://open?", {{"lanewar://open?", ""}}},  // a trailing "?" is not cut
      {"x://h?q=1?r=2", {{"q", "1?r=2"}}},             // only the first "?" separates
      {"&&a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
      {"k=a=b", {{"k", "a=b"}}},
      {"=v", {{"", "v"}}},
      {"mguid=John%20Smith%2Fx", {{"mguid", "John Smith/x"}}},
      {"n%61me=%E1%BA%A7", {{"name", "\xE1\xBA\xA7"}}},
      {"p=a+b", {{"p", "a+b"}}},  // "+" is not a space
      {"p=100%&q=%zz%4", {{"p", "100%"}, {"q", "%zz%4"}}},
      {"p=%FF%FE", {{"p", "%FF%FE"}}},  // escapes that are not UTF-8 stay as written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Parse(c.input), c.expected);
  }
}

class DeepLinkTest : public support::ZunboSdkBothServersTest {
 protected:
  // The launch address and the activation listeners belong to the whole application. An address
  // left by one test would be handled by the next test's handler when it starts, so both ends of a
  // test reset them.
  DeepLinkTest() { engine::Application::ResetForTests(); }
  ~DeepLinkTest() override { engine::Application::ResetForTests(); }

  DeepLinkHandler* MakeHandler() {
    auto* go = engine::GameObject::Create("DeepLinkHandler");
    return go->AddComponent<DeepLinkHandler>();
  }
};

TEST_P(DeepLinkTest, ALinkBeforeLoginStoresTheUnescapedReferralForTheNextLogin) {
  engine::LogCapture log;
  MakeHandler()->HandleDeepLink("lanewar://invite?mguid=ref%20007&from=mail");
  EXPECT_EQ(ZunboLoginSupport::UidReward, "ref 007");
  EXPECT_TRUE(log.Contains("Deep Link URL: lanewar://invite?mguid=ref%20007&from=mail"));
  EXPECT_TRUE(log.Contains("MGUID: ref 007"));
  // Gives a link request that should not exist the time to reach the server, so that the count of
  // zero means something.
  Frames(3);
  EXPECT_EQ(backend().Count("/api/v1/user/link-user-app"), 0);

  LogIn();
  const auto logins = backend().RequestsTo("/api/v1/user/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(engine::Json::parse(logins[0].body).value("uidReward", ""), "ref 007");
}

TEST_P(DeepLinkTest, ALinkAfterLoginIsLinkedAtOnce) {
  LogIn();
  auto* handler = MakeHandler();
  engine::LogCapture log;
  handler->HandleDeepLink("lanewar://invite?MGUID=friend-42");
  // Waits for the log line as well as the request, because the server counts the request before
  // its answer is back and logged.
  driver().RunUntil([&] { return backend().Count("/api/v1/user/link-user-app") == 1 && log.Contains("result: "); }, 5);

  const auto links = backend().RequestsTo("/api/v1/user/link-user-app", "POST");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(engine::Json::parse(links[0].body), (engine::Json{{"uid", "friend-42"}}));
  EXPECT_TRUE(log.Contains("result: ResultRequest { isSuccess = True")) << "the answer's text form is logged";
}

TEST_P(DeepLinkTest, ALinkWithoutMguidChangesNothing) {
  ZunboLoginSupport::UidReward = "kept";
  // "mg" and "guid" are near misses of the name. A link without the parameter must leave a stored
  // referral alone, not clear it.
  MakeHandler()->HandleDeepLink("lanewar://open?mg=1&guid=2");
  EXPECT_EQ(ZunboLoginSupport::UidReward, "kept");
}

TEST_P(DeepLinkTest, TheLaunchAddressIsHandledWhenTheHandlerStarts) {
  engine::Application::SetAbsoluteURL("lanewar://open?mguid=launch-1");
  MakeHandler();
  // The handler's start waits for the next frame, so adding the component alone does not read the
  // launch address.
  EXPECT_EQ(ZunboLoginSupport::UidReward, "");
  Frames(1);
  EXPECT_EQ(ZunboLoginSupport::UidReward, "launch-1");
}

TEST_P(DeepLinkTest, LinksActivatedWhileRunningReachTheHandlerUntilItIsDestroyed) {
  auto* handler = MakeHandler();
  Frames(1);
  engine::Application::ActivateDeepLink("lanewar://open?mguid=running-1");
  EXPECT_EQ(ZunboLoginSupport::UidReward, "running-1");

  // Destroy takes effect with the frame that follows. By then the handler must have left the
  // event, or a later link would still reach it.
  engine::GameObject::Destroy(handler->gameObject());
  Frames(1);
  EXPECT_EQ(engine::Application::deepLinkActivated().Size(), 0u);
  engine::Application::ActivateDeepLink("lanewar://open?mguid=running-2");
  EXPECT_EQ(ZunboLoginSupport::UidReward, "running-1");
}

SDK_SUITE_ON_BOTH_SERVERS(DeepLinkTest);

}  // namespace
}  // namespace zunbo
