// The loopback server's own rules, which the SDK tests rely on.
#include "support/zunbo_test_server.h"

#include <gtest/gtest.h>

#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

class ZunboTestServerTest : public support::ZunboSdkTest {
 protected:
  // The reply must arrive with kSuccess, but isSuccess inside the body is left to the caller, so a
  // refusal in the envelope can be inspected. An empty body becomes a null Json because parsing it
  // would throw.
  Json Call(const std::string& path, const std::string& method, const std::string& body = "") {
    const WebRequest record = Await(ZunboHttpSupport::SendRequest(path, method, body, Http::DefaultTimeout));
    EXPECT_EQ(record.result, kSuccess) << record.error;
    return record.text.empty() ? Json() : Json::parse(record.text);
  }
};

TEST_F(ZunboTestServerTest, RewardIsConfirmedOnTheChosenPollWithItsCooldown) {
  LogIn();
  // With 3, polls one and two answer false and the third confirms, which also uses the reward up.
  server().SetRewardConfirmPoll(3);
  server().SetAdCooldownSeconds(120);
  (void)Call(Http::typeAds, "PUT", R"({"typeAds":1,"typeAdsCountdown":"shopGemRewardCD_com.zunbo.test"})");
  EXPECT_EQ(Call(Http::Reward, "GET")["isSuccess"], false);
  EXPECT_EQ(Call(Http::Reward, "GET")["isSuccess"], false);
  const Json third = Call(Http::Reward, "GET");
  EXPECT_EQ(third["isSuccess"], true);
  EXPECT_EQ(third["data"]["adsCountdown"]["shopGemRewardCD_com.zunbo.test"], 120);
  EXPECT_EQ(Call(Http::Reward, "GET")["isSuccess"], false);  // nothing pending any more
}

TEST_F(ZunboTestServerTest, MoneyRefusesOverdraftsInsideTheEnvelope) {
  LogIn();
  const Json refused = Call(Http::Money, "PUT", R"({"money":-1})");
  EXPECT_EQ(refused["isSuccess"], false);
  EXPECT_EQ(refused["success"]["code"], "NOT_ENOUGH_MONEY");
  // Both this reply and the later read give 4, so the refused -1 left no trace in the balance.
  EXPECT_EQ(Call(Http::Money, "PUT", R"({"money":4})")["data"]["money"], 4);
  EXPECT_EQ(Call(Http::Money, "GET")["data"], 4);
}

TEST_F(ZunboTestServerTest, ForeignOrMalformedTokensAreRefused) {
  LogIn();
  // The tokens fail in different ways: unexpired but signed with another key, issued by the server
  // but a second past expiry, and malformed. The literal is wrapped in std::string because a
  // braced list in a range-for needs one element type.
  for (const std::string& token :
       {JwtUtility::EncodeJwt(Json{{"sub", "x"}, {"exp", JwtUtility::Now() + 60}}, "other-secret"),
        server().IssueToken(server().Accounts().front().id, JwtUtility::Now() - 1), std::string("a.b.c")}) {
    ZunboHttpSupport::SetToken(token);
    std::optional<WebRequest> answer;
    // Both callbacks fill the same optional, so the status can be read whichever one the 401
    // reaches.
    ZunboHttpSupport::SendRequest(
        Http::Info, "GET", "", [&](WebRequest r) { answer = r; }, [&](WebRequest r) { answer = r; },
        Http::DefaultTimeout, ZunboHttpSupport::OnUnauthorized::Fail);
    ASSERT_TRUE(driver().RunUntil([&] { return answer.has_value(); }, 10));
    EXPECT_EQ(answer->responseCode, 401);
  }
}

}  // namespace
}  // namespace zunbo
