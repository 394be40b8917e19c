/*
 * Drives a running dev server over HTTP and compares status, envelope and stored state with what
 * its endpoints should answer. The tests build on DevServerTest, whose SetUp starts the harness;
 * LogIn keeps the token and account id, and later Send calls carry that token, so a test logs in
 * before it uses an account. Time is moved with harness_.Advance instead of sleeping. A test that
 * changes a setting calls Start again and then logs in, in that order. Where an answer alone
 * proves too little, the test reads the account or the store through the harness.
 */
#include "devserver/http/dev_server.h"

#include <gtest/gtest.h>

#include "devserver/http/dev_server_test_client.h"
#include "devserver/http/reward_rules.h"
#include "support/case_name.h"

namespace {

using engine::Json;
using support::DevAnswer;
using support::DevServerTest;

// The token is made by a function because the harness and the account id exist only once a test is
// running, long after the parameter table was built. A plain function pointer is enough as the
// lambdas capture nothing.
struct TokenCase {
  const char* name;
  std::string (*token)(support::DevServerHarness& harness, const std::string& account);
};

// DevServerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DevServerTokenTest : public DevServerTest, public testing::WithParamInterface<TokenCase> {};

TEST_P(DevServerTokenTest, AnswersABadTokenWith401AndChangesNothing) {
  // The login has to come before the swap of the token: it creates the account whose balance is
  // read at the end and fills account_, for which the Forged and Expired cases issue their tokens.
  LogIn();
  token_ = GetParam().token(harness_, account_);
  const DevAnswer answer = Send("PUT", "/api/v1/user/money", Json{{"money", 5}});
  EXPECT_EQ(answer.status, 401);
  EXPECT_EQ(answer.code(), "UNAUTHORIZED");
  EXPECT_EQ(answer.body["isSuccess"], false);
  // The account starts at 0, so 5 here would mean the refused request was applied. The harness
  // reads the balance because the bad token could not.
  EXPECT_EQ(harness_.Account("device-1")->money, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevServerTokenTest,
    testing::Values(TokenCase{"Missing", [](support::DevServerHarness&, const std::string&) { return std::string(); }},
                    TokenCase{"Forged",
                              [](support::DevServerHarness& h, const std::string& id) {
                                // Account id and clock are the real ones, so the signing key is
                                // what sets this token apart from a good one.
                                return devserver::TokenIssuer("some-other-secret-key", 60).Issue(id, h.Now());
                              }},
                    TokenCase{"Expired", [](support::DevServerHarness& h,
                                            const std::string& id) { return h.IssueToken(id, h.Now() - 1); }},
                    TokenCase{"UnknownAccount",
                              [](support::DevServerHarness& h, const std::string&) {
                                // The expiry lies 60 seconds ahead and the harness issues the
                                // token itself, so the refusal has to come from the account id,
                                // which no login here gave out.
                                return h.IssueToken("000000000000000000000000", h.Now() + 60);
                              }}),
    support::CaseName);

// The last second of the lifetime still counts: with a lifetime of 30 the token works 30 seconds
// after login and is refused at 31.
TEST_F(DevServerTest, ATokenExpiresAfterItsLifetimeOnTheServersClock) {
  // SetUp has already started the server once, so the changed setting is followed by another
  // Start. The login comes last so that its token is issued under the new lifetime.
  harness_.SetTokenLifetime(30);
  ASSERT_TRUE(harness_.Start());
  LogIn();
  harness_.Advance(30);
  EXPECT_EQ(Send("GET", "/api/v1/user/info").status, 200);
  harness_.Advance(1);
  EXPECT_EQ(Send("GET", "/api/v1/user/info").status, 401);
}

TEST_F(DevServerTest, LoginAnswersTheProfileWithATokenAndKeepsTheAccount) {
  const DevAnswer first = LogIn();
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.code(), "LOGIN_SUCCESS");
  // Checks presence only, not values; a failure prints the name of the member that is absent.
  for (const char* member : {"accessToken", "timeExpired", "gamePackageId", "gameConfig", "coin", "money", "exp",
                             "levelMapCurrent", "gameData", "win", "lose", "adsCountdown", "id", "_id"}) {
    EXPECT_TRUE(first.data().contains(member)) << member;
  }
  // LogIn overwrites account_, so the first id is copied before the second login. The same device
  // must get the same id back and leave a single account.
  const std::string id = account_;
  LogIn();
  EXPECT_EQ(account_, id);
  EXPECT_EQ(harness_.Accounts().size(), 1u);
}

TEST_F(DevServerTest, MalformedRequestsAreAnswered400InTheEnvelope) {
  LogIn();
  // The bodies are sent as raw text so that broken JSON reaches the server unchanged. In order: a
  // cut-off object, an array in place of an object, a fraction, 2^32 (too large for a 32-bit int),
  // an upload with just one of its members, and a number where win-lose takes a boolean.
  for (const auto& [path, body] :
       std::vector<std::pair<std::string, std::string>>{{"/api/v1/user/money", "{\"money\":"},
                                                        {"/api/v1/user/money", "[1]"},
                                                        {"/api/v1/user/money", R"({"money": 1.5})"},
                                                        {"/api/v1/user/money", R"({"money": 4294967296})"},
                                                        {"/api/v1/user", R"({"coin": 1})"},
                                                        {"/api/v1/user/win-lose", R"({"result": 1})"}}) {
    const DevAnswer answer = Send("PUT", path, body);
    EXPECT_EQ(answer.status, 400) << body;
    // Stops the test when the body is no object, since the member lookup on the next line relies
    // on one.
    ASSERT_TRUE(answer.body.is_object()) << body;
    EXPECT_EQ(answer.body["isSuccess"], false);
  }
  // Login is a POST, so it stands outside the loop, which sends PUT.
  EXPECT_EQ(Send("POST", "/api/v1/user/login", "nope").status, 400);
  // A fraction cut down to 1 would show up here. 4294967296 cut to 32 bits would be 0 and leave no
  // trace in the balance, so for that row the status check is what counts.
  EXPECT_EQ(harness_.Account("device-1")->money, 0);
}

TEST_F(DevServerTest, ABodyPastTheBoundIsRefusedInTheEnvelope) {
  LogIn();
  // One byte past the bound. Spaces alone are not valid JSON, so a 413 instead of a 400 also shows
  // that the size is judged before the content.
  const DevAnswer answer = Send("PUT", "/api/v1/user", std::string(devserver::DevServer::kMaxBodyBytes + 1, ' '));
  EXPECT_EQ(answer.status, 413);
  EXPECT_EQ(answer.code(), "PAYLOAD_TOO_LARGE");
}

TEST_F(DevServerTest, MoneyRefusesAnOverdraftAndAnswersARepeatedKeyWithoutApplyingIt) {
  LogIn();
  // Both calls carry the key "add-1": the second answers 20 again, where a second application
  // would give 40.
  EXPECT_EQ(Send("PUT", "/api/v1/user/money", Json{{"money", 20}}, "add-1").data()["money"], 20);
  EXPECT_EQ(Send("PUT", "/api/v1/user/money", Json{{"money", 20}}, "add-1").data()["money"], 20);
  // 20 - 21 would leave -1, so the whole change is refused and the balance stays at 20, as the GET
  // below confirms.
  const DevAnswer overdraft = Send("PUT", "/api/v1/user/money", Json{{"money", -21}});
  EXPECT_EQ(overdraft.body["isSuccess"], false);
  EXPECT_EQ(overdraft.code(), "NOT_ENOUGH_MONEY");
  // Here data is the bare number, while the PUT answers an object with a "money" member.
  EXPECT_EQ(Send("GET", "/api/v1/user/money").data(), 20);
  // Spending the exact balance is allowed; 0 is the lowest value money can reach.
  EXPECT_EQ(Send("PUT", "/api/v1/user/money", Json{{"money", -20}}, "spend-1").data()["money"], 0);
}

TEST_F(DevServerTest, TheUploadAndTheCountersReachTheProfile) {
  LogIn();
  ASSERT_EQ(Send("PUT", "/api/v1/user",
                 Json{{"coin", 7}, {"exp", 8}, {"levelMapCurrent", 2}, {"highRecord", 9}, {"gameData", "e30="}})
                .status,
            200);
  // The endpoint adds to the uploaded level and does not replace it: 2 + 4 = 6.
  EXPECT_EQ(Send("PUT", "/api/v1/user/level-map-current", Json{{"levelMapCurrent", 4}}).data()["levelMapCurrent"], 6);
  // The parentheses around the expected value are needed: braces do not shield commas from the
  // preprocessor, which would split the Json into several macro arguments.
  EXPECT_EQ(Send("PUT", "/api/v1/user/win-lose", Json{{"result", true}}).data(), (Json{{"win", 1}, {"lose", 0}}));
  // Only gameData is wrong in this upload. The profile read below still shows coin 7 and level 6,
  // so a refused upload changes none of the members checked, not even those that were valid.
  EXPECT_EQ(Send("PUT", "/api/v1/user",
                 Json{{"coin", 1}, {"exp", 1}, {"levelMapCurrent", 1}, {"highRecord", 1}, {"gameData", "not base64!"}})
                .status,
            400);
  const Json profile = Send("GET", "/api/v1/user/info").data();
  EXPECT_EQ(profile["coin"], 7);
  EXPECT_EQ(profile["levelMapCurrent"], 6);
  EXPECT_EQ(profile["gameData"], "e30=");
  EXPECT_EQ(profile["win"], 1);
}

TEST_F(DevServerTest, CooldownsCountDownOnTheServersClock) {
  LogIn();
  // The client picks the cooldown's key, and the server answers under that same key with the
  // seconds left.
  const DevAnswer report = Send("PUT", "/api/v1/user/interstitial",
                                Json{{"typeAdsCountdown", "retryCD_com.zunbo.test"}});
  EXPECT_EQ(report.data()["adsCountdown"]["retryCD_com.zunbo.test"], devserver::RewardRules::kInterstitialCooldown);
  harness_.Advance(25);
  EXPECT_EQ(Send("GET", "/api/v1/user/info").data()["adsCountdown"]["retryCD_com.zunbo.test"],
            devserver::RewardRules::kInterstitialCooldown - 25);
  // Far past the end the remainder stays at 0 and does not turn negative.
  harness_.Advance(1000);
  EXPECT_EQ(Send("GET", "/api/v1/user/info").data()["adsCountdown"]["retryCD_com.zunbo.test"], 0);
}

TEST_F(DevServerTest, ARewardedVideoIsConfirmedAfterTheDelayWithTheCooldownOfItsPosition) {
  // With a delay of 3, a poll at 2 seconds is still pending and one at 3 is confirmed. An early
  // poll does not use the reward up.
  harness_.settings().rewardDelay = 3;
  ASSERT_TRUE(harness_.Start());
  LogIn();
  // Nothing has been announced yet, which is told apart from a reward that is announced but not
  // due.
  EXPECT_EQ(Send("GET", "/api/v1/user/reward").code(), "REWARD_NOT_FOUND");
  ASSERT_EQ(
      Send("PUT", "/api/v1/user/type-ads", Json{{"typeAds", 1}, {"typeAdsCountdown", "shopGemRewardCD_p"}}).status,
      200);
  harness_.Advance(2);
  const DevAnswer early = Send("GET", "/api/v1/user/reward");
  EXPECT_EQ(early.body["isSuccess"], false);
  EXPECT_EQ(early.code(), "REWARD_PENDING");
  harness_.Advance(1);
  const DevAnswer confirmed = Send("GET", "/api/v1/user/reward");
  EXPECT_EQ(confirmed.body["isSuccess"], true);
  // The full cooldown is left although 3 seconds have passed since the announcement, so it does
  // not start with the announcement.
  EXPECT_EQ(confirmed.data()["adsCountdown"]["shopGemRewardCD_p"],
            devserver::RewardRules::CooldownSeconds(devserver::RewardRules::Shop));
  // The confirmation consumed the pending reward, so a further poll finds nothing and pays
  // nothing.
  EXPECT_EQ(Send("GET", "/api/v1/user/reward").code(), "REWARD_NOT_FOUND");
  EXPECT_EQ(Send("GET", "/api/v1/user/money").data(), 1);  // the shop position pays "rateAd5Minute"
}

TEST_F(DevServerTest, APurchaseTokenIsPendingUntilDueThenCompletedOnceThenFailed) {
  harness_.settings().purchaseDelay = 4;
  ASSERT_TRUE(harness_.Start());
  LogIn();
  const Json verify = {{"purchaseToken", "tok-1"}, {"productId", "gem_pack_small"}, {"packageName", "com.zunbo.test"}};
  // Sends the same purchase each time, so only the key and the clock differ between calls. An
  // empty key sends no Idempotency-Key header, which makes the call a new verification.
  const auto status = [&](const std::string& key = "") {
    return Send("POST", "/api/v1/shop/verify", verify, key).data()["status"].get<std::string>();
  };
  EXPECT_EQ(status(), "PENDING");
  harness_.Advance(2);
  EXPECT_EQ(status(), "PENDING");
  harness_.Advance(2);
  // 2 + 2 seconds reach the delay of 4. This call has a key so that its answer can be asked for
  // again on the next line; without a key the used token answers FAILED.
  EXPECT_EQ(status("verify-3"), "COMPLETED");
  EXPECT_EQ(status("verify-3"), "COMPLETED");  // a re-send of the completing verification
  EXPECT_EQ(status(), "FAILED");
  EXPECT_EQ(Send("GET", "/api/v1/user/money").data(), 100);  // the small pack's gems
  Json unknown = verify;
  unknown["productId"] = "no_such_product";
  // A fresh token makes sure that the failure comes from the product and not from a token already
  // used. An unknown product fails at once, with no pending phase.
  unknown["purchaseToken"] = "tok-2";
  EXPECT_EQ(Send("POST", "/api/v1/shop/verify", unknown).data()["status"], "FAILED");
  const Json items = Send("GET", "/api/v1/shop").data()["items"];
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["packageId"], "gem_pack_small");
  EXPECT_EQ(items[0]["gamePackageId"], "com.zunbo.test");
}

TEST_F(DevServerTest, TrackingReportsAreStored) {
  LogIn();
  // One body serves both ad endpoints; the kind of the stored report comes from the path it was
  // sent to.
  const Json click = {{"adsType", "VideoRewardAds"},
                      {"userId", account_},
                      {"adsID", "a"},
                      {"gamePackage", "com.zunbo.test"},
                      {"uuid", "u-1"}};
  EXPECT_EQ(Send("POST", "/api/v1/user/ads/cl-tr", click).data()["close"], 0);
  EXPECT_EQ(Send("POST", "/api/v1/user/ads/cl-tr-complete-ads", click).status, 200);
  EXPECT_EQ(Send("PUT", "/api/v1/user/tapjoy-click").status, 200);
  // Read from the store itself, in the order the requests were sent. The last report comes from a
  // request with an empty body.
  const auto reports = harness_.store().TrackingReports(account_);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].kind, "cl-tr");
  EXPECT_EQ(reports[0].uuid, "u-1");
  EXPECT_EQ(reports[2].kind, "tapjoy-click");
}

TEST_F(DevServerTest, AdminRowsActOnTheRunningServer) {
  std::vector<int> waited;
  // Records the requested delay instead of sleeping, so the latency can be checked without slowing
  // the test.
  harness_.settings().wait = [&waited](int ms) { waited.push_back(ms); };
  ASSERT_TRUE(harness_.Start());
  LogIn();
  // Both rows are set after the login, so the login is neither delayed nor counted in waited.
  harness_.store().SetFailNext("PUT", "/api/v1/user/money", 503);
  harness_.store().SetLatency(250);
  const DevAnswer failed = Send("PUT", "/api/v1/user/money", Json{{"money", 5}});
  EXPECT_EQ(failed.status, 503);
  EXPECT_EQ(failed.code(), "FORCED_FAILURE");
  // The forced failure is used up by one request, while the latency stays: both requests waited
  // 250 ms. The final balance is 5 and not 10, so the failed request was stopped before it changed
  // the money.
  EXPECT_EQ(Send("PUT", "/api/v1/user/money", Json{{"money", 5}}).status, 200);
  EXPECT_EQ(waited, (std::vector<int>{250, 250}));
  EXPECT_EQ(harness_.Account("device-1")->money, 5);
}

TEST_F(DevServerTest, EveryEndpointOfTheSdksTableIsServedWithTheEnvelope) {
  LogIn();
  const std::vector<std::pair<std::string, std::string>> table = {{"POST", "/api/v1/user/login"},
                                                                  {"GET", "/api/v1/user/info"},
                                                                  {"POST", "/api/v1/user/link-user-app"},
                                                                  {"PUT", "/api/v1/user"},
                                                                  {"PUT", "/api/v1/user/money"},
                                                                  {"GET", "/api/v1/user/money"},
                                                                  {"PUT", "/api/v1/user/coin"},
                                                                  {"PUT", "/api/v1/user/exp"},
                                                                  {"PUT", "/api/v1/user/level-map-current"},
                                                                  {"PUT", "/api/v1/user/high-record"},
                                                                  {"PUT", "/api/v1/user/win-lose"},
                                                                  {"PUT", "/api/v1/user/type-ads"},
                                                                  {"GET", "/api/v1/user/reward"},
                                                                  {"PUT", "/api/v1/user/interstitial"},
                                                                  {"POST", "/api/v1/user/ads/cl-tr"},
                                                                  {"POST", "/api/v1/user/ads/cl-tr-show-ads"},
                                                                  {"POST", "/api/v1/user/ads/cl-tr-complete-ads"},
                                                                  {"POST", "/api/v1/user/reward/received"},
                                                                  {"PUT", "/api/v1/user/tapjoy-click"},
                                                                  {"PUT", "/api/v1/user/fyber-click"},
                                                                  {"GET", "/api/v1/shop"},
                                                                  {"POST", "/api/v1/shop/verify"}};
  for (const auto& [method, path] : table) {
    // An empty object lacks members that many of these endpoints need, so refusals are fine here.
    // What matters is that the path is known and the envelope complete; an endpoint with nothing
    // to return must therefore use a status other than 404.
    const DevAnswer answer = Send(method, path, "{}");
    EXPECT_NE(answer.status, 404) << method << " " << path;
    ASSERT_TRUE(answer.body.is_object()) << method << " " << path;
    EXPECT_TRUE(answer.body.contains("isSuccess") && answer.body.contains("statusCode") &&
                answer.body.contains("success") && answer.body.contains("data"))
        << method << " " << path;
  }
  // The counter-check: a path outside the table does get the not-found answer, so the loop above
  // can tell the two apart.
  EXPECT_EQ(Send("GET", "/api/v1/user/nothing").code(), "NOT_FOUND");
}

}  // namespace
