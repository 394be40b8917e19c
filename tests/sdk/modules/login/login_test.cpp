/*
 * Drives login, profile reload, ad countdown queries and referral linking over HTTP, then compares
 * the request bodies the backend recorded, the returned result and the state left behind. That
 * state (token, logged-in flag, profile object, referral id, advertising id provider) is reached
 * through static calls, so what one login leaves behind shapes the next, and a test that needs
 * several first logins resets it in between. Parameterised cases go through backend(), while the
 * plain ones script refusals and tokens on server().
 */
#include "sdk/modules/login/zunbo_login_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "platform/advertising/simulated_advertising_id_service.h"
#include "sdk/modules/identity/advertise_id_manager.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

class LoginTest : public support::ZunboSdkBothServersTest {
 protected:
  // Parses the body of the index-th login POST recorded so far, counting from 0. A fatal assertion
  // cannot be used in a function that returns a value, so a missing request is reported by the
  // expectation and the explicit size check then returns a null Json instead of indexing past the
  // end.
  Json LoginBody(int index = 0) {
    const auto logins = backend().RequestsTo(Http::Login, "POST");
    EXPECT_GT(logins.size(), static_cast<size_t>(index));
    if (logins.size() <= static_cast<size_t>(index)) return Json();
    return Json::parse(logins[index].body);
  }
};

TEST_P(LoginTest, BodyCarriesIdentityPlatformZeroAndExactlyOneAdStackFlag) {
  struct Case {
    AdMode mode;
    const char* present;
    const char* absent;
  };
  const std::vector<Case> cases = {{AdMode::IronSource, "ironSource", "adMode"},
                                   {AdMode::Admob, "adMode", "ironSource"}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present);
    config().AdMode = c.mode;
    config().version = "2.3.4";
    LogIn();
    // Requests pile up over the loop, so the second login's body is at index 1.
    const Json body = LoginBody(index++);
    EXPECT_EQ(body["platform"], 0);
    EXPECT_EQ(body[c.present], true);
    // The flag of the other ad stack has to be absent altogether; sending it as false would fail
    // here.
    EXPECT_FALSE(body.contains(c.absent));
    EXPECT_EQ(body["gamePackageId"], "com.zunbo.test");
    EXPECT_EQ(body["deviceId"], AppIdentity::DeviceUniqueIdentifier());
    EXPECT_EQ(body["adsId"], platform::SimulatedAdvertisingIdService::InstallId());
    EXPECT_EQ(body["version"], "2.3.4");
    EXPECT_EQ(body["uidReward"], "");
    EXPECT_EQ(ZunboLoginSupport::adMode, c.mode);
  }
}

TEST_P(LoginTest, SuccessfulLoginStoresTheTokenAndBuildsTheProfileFromTheServer) {
  support::ZunboTestAccount account;
  account.gamePackageId = "com.zunbo.test";
  account.deviceId = AppIdentity::DeviceUniqueIdentifier();
  account.coin = 120;
  account.money = 7;
  account.levelMapCurrent = 4;
  // The account holds game data as base64, while GameData() further down is expected to return the
  // plain JSON again.
  account.gameData = ZunboUser::ConvertToBase64(R"({"Player":{}})");
  backend().PutAccount(account);
  // The lambda captures nothing, so its coroutine cannot refer to a closure that has already gone.
  ZunboLoginSupport::SetAdsIdProvider([]() -> engine::Task<std::optional<std::string>> { co_return "ads-123"; });

  const auto result = Await(ZunboSupport::LoginAsync());

  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(result.code, "LOGIN_SUCCESS");
  EXPECT_EQ(result.message, "Login success ");
  EXPECT_TRUE(ZunboSupport::IsLoggeds());
  EXPECT_FALSE(ZunboHttpSupport::Token().empty());
  EXPECT_FALSE(JwtUtility::IsTokenExpired(ZunboHttpSupport::Token()));
  ZunboUser* user = ZunboSupport::GetUser();
  ASSERT_NE(user, nullptr);
  EXPECT_FALSE(user->isLocalData);
  EXPECT_EQ(user->Coin(), 120);
  EXPECT_EQ(user->Money(), 7);
  EXPECT_EQ(user->LevelMapCurrent(), 4);
  EXPECT_EQ(user->GameData(), R"({"Player":{}})");
  EXPECT_EQ(LoginBody()["adsId"], "ads-123");
}

TEST_P(LoginTest, LoginWithoutNetworkUsesTheLocalSaveAndStaysLoggedOut) {
  // These values can only come from the local save, so finding 55 and 9 in the profile shows which
  // source filled it.
  DataSave::SetInt("Coin", 55);
  DataSave::SetInt("Money", 9);
  http().domain = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort());

  const auto result = Await(ZunboSupport::LoginAsync());

  EXPECT_FALSE(result.isSuccess);
  EXPECT_FALSE(result.code.empty());
  // With no server answer to quote, one text serves as both code and message.
  EXPECT_EQ(result.code, result.message);
  EXPECT_FALSE(ZunboSupport::IsLoggeds());
  EXPECT_TRUE(ZunboHttpSupport::Token().empty());
  ZunboUser* user = ZunboSupport::GetUser();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->isLocalData);
  EXPECT_EQ(user->Coin(), 55);
  EXPECT_EQ(user->Money(), 9);
}

// The profile made by a failed login is refilled in place by the later successful one. Game code
// may therefore keep the pointer, and the listeners attached to it, across logins.
TEST_P(LoginTest, LaterLoginReloadsTheSameProfileObject) {
  http().domain = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort());
  (void)Await(ZunboLoginSupport::LoginUser());
  ZunboUser* offline = ZunboSupport::GetUser();
  ASSERT_NE(offline, nullptr);

  http().domain = backend().BaseUrl();
  LogIn();

  EXPECT_EQ(ZunboSupport::GetUser(), offline);
  EXPECT_TRUE(ZunboSupport::IsLoggeds());
}

TEST_P(LoginTest, LoginAsyncReportsTheOutcomeToAnalyticsAsInteger) {
  StartAnalytics();
  (void)Await(ZunboSupport::LoginAsync());
  http().domain = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort());
  (void)Await(ZunboSupport::LoginAsync());
  Frames(2);
  std::vector<std::string> events;
  for (const auto& event : analytics().EventsNamed("Login")) events.push_back(event.ToString());
  // The value is the integer 1 for either outcome; the parameter name tells success from failure.
  EXPECT_EQ(events, (std::vector<std::string>{"Login {Login Success=1}", "Login {Login Fail=1}"}));
}

// A refused repeat login leaves the earlier session untouched: same token, still logged in, same
// profile object. Compare the refused first login below, which has no session to keep and falls
// back to local data.
TEST_F(LoginTest, RefusedLoginKeepsTokenAndStateAndHandsOnTheServersCode) {
  LogIn();
  const std::string token = ZunboHttpSupport::Token();
  ZunboUser* user = ZunboSupport::GetUser();
  server().SetRefusal(Http::Login, "ACCOUNT_LOCKED", "Account locked.");

  const auto result = Await(ZunboLoginSupport::LoginUser());

  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.code, "ACCOUNT_LOCKED");
  EXPECT_EQ(result.message, "Account locked.");
  EXPECT_EQ(ZunboHttpSupport::Token(), token);
  EXPECT_TRUE(ZunboSupport::IsLoggeds());
  EXPECT_EQ(ZunboSupport::GetUser(), user);
}

TEST_F(LoginTest, RefusedFirstLoginStillLeavesAProfileToPlayWith) {
  server().SetRefusal(Http::Login, "ACCOUNT_LOCKED", "Account locked.");
  const auto result = Await(ZunboLoginSupport::LoginUser());
  EXPECT_FALSE(result.isSuccess);
  EXPECT_FALSE(ZunboSupport::IsLoggeds());
  ASSERT_NE(ZunboSupport::GetUser(), nullptr);
  EXPECT_TRUE(ZunboSupport::GetUser()->isLocalData);
}

TEST_F(LoginTest, AnswerWithoutAUsableTokenFailsTheLogin) {
  // The entries fail at different depths: no member, an empty or non-string value, text without
  // JWT structure, three parts whose payload is not JSON, and finally a well-formed token that
  // lacks an expiry. All must end in the same message.
  const std::vector<std::pair<const char*, Json>> tokens = {
      {"missing", Json(Json::value_t::discarded)},
      {"empty", ""},
      {"null", nullptr},
      {"number", 5},
      {"not a JWT", "not-a-jwt"},
      {"payload not JSON", "a.b.c"},
      {"no expiry", JwtUtility::EncodeJwt(Json{{"sub", "x"}}, "k")},
  };
  for (const auto& [name, token] : tokens) {
    SCOPED_TRACE(name);
    // Without the reset, the second and later entries would be repeat logins running on the
    // profile left by the entry before.
    ZunboLoginSupport::ResetForTests();
    server().SetLoginAccessToken(token);

    const auto result = Await(ZunboSupport::LoginAsync());

    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.message, "Login answer carries no usable access token");
    EXPECT_FALSE(ZunboSupport::IsLoggeds());
    EXPECT_EQ(ZunboHttpSupport::Token(), "");
    ASSERT_NE(ZunboSupport::GetUser(), nullptr);
    EXPECT_TRUE(ZunboSupport::GetUser()->isLocalData);
  }
}

// Each step gets past the check before it: no token, then a token that decodes but expired five
// seconds ago, then text that cannot be decoded. The token is checked on the client, so no step
// may reach the info endpoint.
TEST_P(LoginTest, LoadUserNeedsAValidToken) {
  engine::LogCapture log;
  EXPECT_EQ(Await(ZunboSupport::RefreshUserAsync()).code, "No Token");

  ZunboHttpSupport::SetToken(JwtUtility::EncodeJwt(Json{{"exp", JwtUtility::Now() - 5}}, "k"));
  EXPECT_EQ(Await(ZunboSupport::RefreshUserAsync()).code, "Token Expired");
  // An expired token is also dropped, not merely reported.
  EXPECT_TRUE(ZunboHttpSupport::Token().empty());

  ZunboHttpSupport::SetToken("not-a-token");
  EXPECT_FALSE(Await(ZunboSupport::RefreshUserAsync()).isSuccess);
  EXPECT_TRUE(log.ContainsError("Invalid JWT token"));
  EXPECT_TRUE(backend().RequestsTo(Http::Info).empty());
}

TEST_P(LoginTest, LoadUserReplacesProfileValuesWithTheServers) {
  LogIn();
  ZunboUser* user = ZunboSupport::GetUser();
  // A local change that has not been uploaded loses against the reload: 999 becomes the server's
  // 31.
  user->SetCoin(999);
  auto account = *backend().Account(AppIdentity::DeviceUniqueIdentifier());
  account.coin = 31;
  // Countdown keys carry the package id as a suffix, so asking for "retryCD" finds
  // "retryCD_com.zunbo.test" and gives 12. A name without an entry gives -1, whereas having no
  // profile at all gives 0.
  account.adsCountdown = Json{{"retryCD_com.zunbo.test", 12}};
  backend().PutAccount(account);

  const auto result = Await(ZunboSupport::RefreshUserAsync());

  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(result.code, "GET_SUCCESS");
  EXPECT_EQ(user->Coin(), 31);
  EXPECT_EQ(ZunboSupport::GetAdCountDownInfo("retryCD"), 12);
  EXPECT_EQ(ZunboSupport::GetAdCountDownInfo("levelUpCD"), -1);
}

TEST_P(LoginTest, CooldownQueryIsZeroWithoutAProfile) {
  EXPECT_EQ(ZunboSupport::GetUser(), nullptr);
  EXPECT_EQ(ZunboSupport::GetAdCountDownInfo("retryCD"), 0);
}

// A referral id set before login travels in the login body. One set afterwards needs LinkUserApp,
// which sends it under the name "uid" instead of "uidReward"; the server adds it to the earlier
// link and does not replace it.
TEST_P(LoginTest, ReferralIdRidesWithTheLoginOrIsLinkedAtOnce) {
  ZunboLoginSupport::UidReward = "friend-1";
  LogIn();
  EXPECT_EQ(LoginBody()["uidReward"], "friend-1");

  ZunboLoginSupport::UidReward = "friend-2";
  const auto linked = Await(ZunboLoginSupport::LinkUserApp());
  EXPECT_TRUE(linked.isSuccess);
  const auto links = backend().RequestsTo(Http::linkUserApp, "POST");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(Json::parse(links[0].body), (Json{{"uid", "friend-2"}}));
  EXPECT_EQ(backend().Account(AppIdentity::DeviceUniqueIdentifier())->linkedUids,
            (std::vector<std::string>{"friend-1", "friend-2"}));
}

TEST_P(LoginTest, OptedOutAdvertisingIdIsSentAsNull) {
  auto service = std::make_shared<platform::SimulatedAdvertisingIdService>();
  service->SetOptedOut(true);
  AdvertiseIdManager::UseService(service);
  LogIn();
  // The service is chosen through a static call, so it is taken out again before the check and
  // does not reach later tests.
  AdvertiseIdManager::UseService(nullptr);
  EXPECT_TRUE(LoginBody()["adsId"].is_null());
}

TEST_P(LoginTest, FailingAdvertisingIdFailsTheLoginWithoutARequest) {
  ZunboLoginSupport::SetAdsIdProvider([]() -> engine::Task<std::optional<std::string>> {
    throw std::runtime_error("no play services");
    // Never reached, but the co_return makes the lambda a coroutine. The exception is thus stored
    // in the returned task instead of escaping from the call to the provider.
    co_return std::nullopt;
  });
  auto task = ZunboLoginSupport::LoginUser();
  // The task is driven until done and not awaited for a result, so that its fault can be examined
  // as a state. The limit of 5 keeps a hanging login from blocking the test.
  driver().RunUntil([&] { return task.IsDone(); }, 5);
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_TRUE(backend().Requests().empty());
}

SDK_SUITE_ON_BOTH_SERVERS(LoginTest);

}  // namespace
}  // namespace zunbo
