/*
 * Drives the offline server that answers the game's API calls from DataSave, both directly with a
 * path and a JSON body and through the SDK's login and ZunboUser calls. Tests plant or read values
 * under keys with two leading underscores, where the server keeps its numbers, and compare them
 * with the answers and with the user object. A second FreshStartLogin stands for a restart: it
 * drops the login state but not the save, so what the new user shows must have been stored.
 */
#include "sdk/modules/server/fake_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

class FakeServerTest : public support::ZunboSdkTest {
 protected:
  // The flag is set after the base set-up, so nothing done there to the configuration can undo it,
  // and before a test logs in.
  void SetUp() override {
    ZunboSdkTest::SetUp();
    config().isFakeServer = true;
  }
  /// Logs in offline as at a fresh start of the application (the local save is kept).
  ZunboUser* FreshStartLogin() {
    ZunboLoginSupport::ResetForTests();
    // A failed login is recorded but does not stop the test, since ASSERT macros cannot be used in
    // a function that returns a value. That is why tests check the returned pointer before using
    // it.
    const auto result = Await(ZunboSupport::LoginAsync());
    EXPECT_TRUE(result.isSuccess) << result.ToString();
    return ZunboSupport::GetUser();
  }
  // Asks the server without HTTP component, login or user in between, so an exception thrown while
  // answering reaches the test itself. The path must be a known one: an unknown path yields an
  // empty string, which is not JSON.
  static Json Answer(const std::string& path, const std::string& body = "") {
    return Json::parse(FakeServer::Instance().GetFakeUrl(path, body));
  }
};

TEST_F(FakeServerTest, CoinsUploadedOfflineComeBackWithTheNextOfflineLogin) {
  ZunboUser* user = FreshStartLogin();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(ZunboSupport::IsLoggeds());
  ASSERT_TRUE(Await(user->AddCoinAsync(25)).isSuccess);
  user->SetGameData(R"({"Player":{"age":2}})");
  ASSERT_TRUE(Await(user->SaveAllAsync()).isSuccess);
  DataSave::SetInt("Coin", 0);  // the profile's own key must not be what brings the coins back

  ZunboUser* again = FreshStartLogin();

  EXPECT_EQ(again->Coin(), 25);
  EXPECT_EQ(again->GameData(), R"({"Player":{"age":2}})");
  // server() is the fixture's HTTP server; its empty request list shows that both logins and the
  // uploads were answered offline.
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(FakeServerTest, ADamagedSaveValueFailsTheRequestInsteadOfLeavingItUnanswered) {
  ZunboUser* user = FreshStartLogin();
  ASSERT_NE(user, nullptr);
  // The bad text is planted after a good login, so it is first met while the money request is
  // being answered. It has to come back as a failed result, or the awaiting caller would never
  // resume.
  DataSave::SetString("__money", "not a number");
  const auto result = Await(user->GetMoneyAsync(), 5);
  EXPECT_FALSE(result.isSuccess);
}

TEST_F(FakeServerTest, AHealthyOfflineLoginLogsNoErrorAndCarriesEveryCooldownKey) {
  // The capture starts before the first login, so the check after the loop covers the lines of
  // both starts.
  engine::LogCapture log;
  for (int start = 0; start < 2; ++start) {  // a first start, then one with a local save
    SCOPED_TRACE(start);
    ZunboUser* user = FreshStartLogin();
    ASSERT_NE(user, nullptr);
    for (const char* type : {"shopGemRewardCD", "doubleRewardCD", "levelUpCD", "unlockSkinCD", "shopCoinRewardCD",
                             "gameplayCD", "adRewardPopUpCD", "backToMainCD", "retryCD"}) {
      // A cooldown key is the type and the package name joined by an underscore, for example
      // retryCD_com.zunbo.test.
      EXPECT_EQ(user->adCooldownHelper.GetCooldown(std::string(type) + "_com.zunbo.test"), 0) << type;
    }
  }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FakeServerTest, AChangeThatWouldLeaveTheIntRangeIsRefused) {
  // The coin balance starts at the largest 32-bit int, so adding even 1 would overflow.
  DataSave::SetInt("__coin", 2147483647);
  DataSave::SetInt("__money", 5);
  const Json coin = Answer("/api/v1/user/coin", R"({"coin":1})");
  EXPECT_EQ(coin["isSuccess"], false);
  // A refused change still reports the balance, and it is the unchanged one.
  EXPECT_EQ(coin["data"]["coin"], 2147483647);
  EXPECT_EQ(DataSave::GetInt("__coin"), 2147483647);
  // 4294967296 is 2 to the power of 32, so cutting it down to 32 bits would give 0 and pass for a
  // harmless change. It must throw instead.
  EXPECT_THROW((void)Answer(Http::Money, R"({"money":4294967296})"), std::out_of_range);
  EXPECT_EQ(DataSave::GetInt("__money"), 5);

  // A whole-profile upload with one unreadable value stores none of its values.
  DataSave::SetInt("__exp", 7);
  // The coin value 3 is valid and stands before the unreadable exp. Coins would become 3 if values
  // were stored while being read, so all of them have to be read before the first is written.
  EXPECT_THROW((void)Answer("/api/v1/user", R"({"coin":3,"exp":4294967296,"levelMapCurrent":1})"), std::out_of_range);
  EXPECT_EQ(DataSave::GetInt("__coin"), 2147483647);
  EXPECT_EQ(DataSave::GetInt("__exp"), 7);

  DataSave::SetInt("__win", 2147483647);
  // The win counter is full, so one more win is refused like the extra coin above.
  const Json win = Answer("/api/v1/user/win-lose", R"({"result":true})");
  EXPECT_EQ(win["isSuccess"], false);
  EXPECT_EQ(DataSave::GetInt("__win"), 2147483647);
}

TEST_F(FakeServerTest, CannedTokenIsARealHs256TokenThatDoesNotExpire) {
  (void)FreshStartLogin();
  const std::string& token = ZunboHttpSupport::Token();
  // The token the HTTP component holds after a login must be the very one the server hands out.
  EXPECT_EQ(token, FakeServer::Instance().Token());
  const auto payload = JwtUtility::DecodeJwt(token);
  ASSERT_TRUE(payload.has_value());
  EXPECT_EQ(Json::parse(*payload)["exp"], FakeServer::kTokenExpiry);
  EXPECT_FALSE(JwtUtility::IsTokenExpired(token));
  // A JWT is header, payload and signature separated by dots, so the text before the first dot is
  // the header. It is compared as exact text, which makes the key order count.
  EXPECT_EQ(JwtUtility::Base64UrlDecode(token.substr(0, token.find('.'))), R"({"alg":"HS256","typ":"JWT"})");
}

TEST_F(FakeServerTest, LoginAnswerCopiesTheRequestAndReadsTheSave) {
  config().gameConfig = R"({"rate":3})";
  DataSave::SetInt("__money", 4);
  DataSave::SetInt("__win", 2);
  const Json answer = Answer(Http::Login, R"({"adsId":"a1","gamePackageId":"com.p","deviceId":"dev","platform":0})");
  EXPECT_EQ(answer["isSuccess"], true);
  EXPECT_EQ(answer["statusCode"], 200);
  // The message ends in a space, and the comparison is exact.
  EXPECT_EQ(answer["success"], (Json{{"code", "LOGIN_SUCCESS"}, {"message", "Login success "}}));
  const Json& data = answer["data"];
  EXPECT_EQ(data["gamePackageId"], "com.p");
  EXPECT_EQ(data["deviceId"], "dev");
  EXPECT_EQ(data["adsId"], "a1");
  // The configuration holds gameConfig as text, while the answer carries it as a parsed object.
  EXPECT_EQ(data["gameConfig"], (Json{{"rate", 3}}));
  EXPECT_EQ(data["money"], 4);
  EXPECT_EQ(data["win"], 2);
  // With no game data saved the field is null, not an empty string.
  EXPECT_TRUE(data["gameData"].is_null());
  EXPECT_EQ(data["_id"], data["id"]);
  EXPECT_EQ(data["id"].get<std::string>().size(), 24u);
  // The first four keys are checked in order, which relies on Json keeping insertion order. Sorted
  // by name, _id would come before accessToken.
  std::vector<std::string> keys;
  for (const auto& [key, value] : data.items()) keys.push_back(key);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"accessToken", "timeExpired", "gamePackageId", "gameId"}));
}

TEST_F(FakeServerTest, EveryPathTheGameUsesGetsASuccessfulEnvelope) {
  // The calls run in this order on one save and without a login, so each body holds just what its
  // path needs.
  const std::vector<std::pair<const char*, std::string>> calls = {
      {Http::Info, ""},
      {"/api/v1/user/coin", R"({"coin":2})"},
      {"/api/v1/user/exp", R"({"exp":2})"},
      {"/api/v1/user/level-map-current", R"({"levelMapCurrent":1})"},
      {Http::WinLose, R"({"result":true})"},
      {Http::SaveData, R"({"gameData":"e30="})"},
      {Http::User, R"({"coin":1,"exp":1,"levelMapCurrent":1,"highRecord":1,"gameData":""})"},
      {Http::Reward, ""},
      {Http::Received, R"({"rewardId":"r"})"},
      {Http::typeAds, R"({"typeAds":1,"typeAdsCountdown":"shopGemRewardCD_com.zunbo.test"})"},
      {Http::Interstitial, R"({"typeAdsCountdown":"retryCD_com.zunbo.test"})"},
      {Http::IAPGetShop, ""},
      {Http::IAPVerify, R"({"purchaseToken":"t","productId":"p","packageName":"n"})"},
      {Http::adTrackingClick, R"({"adsType":"Banner"})"},
      {Http::adTrackingShow, R"({"adsType":"Banner"})"},
      {Http::adTrackingComplete, R"({"adsType":"Banner"})"},
      {Http::tapjoyClick, ""},
      {Http::fyberClick, ""},
      {Http::linkUserApp, R"({"uid":"x"})"},
  };
  for (const auto& [path, body] : calls) {
    SCOPED_TRACE(path);
    const Json answer = Answer(path, body);
    EXPECT_EQ(answer["isSuccess"], true);
    EXPECT_EQ(answer["statusCode"], 200);
  }
  EXPECT_FALSE(Answer(Http::adTrackingClick, R"({"adsType":"Banner"})")["data"].contains("close"));
  // Token t was already settled in the loop with product p and still completes here, because only
  // a token that paid gems is refused when it returns.
  EXPECT_EQ(Answer(Http::IAPVerify, R"({"purchaseToken":"t"})")["data"]["status"], "COMPLETED");
  EXPECT_FALSE(Answer(Http::Reward)["data"].contains("adsCountdown"));
  // Calls GetFakeUrl itself, as Answer would fail to parse the empty text.
  EXPECT_EQ(FakeServer::Instance().GetFakeUrl("/api/v1/unknown", ""), "");
}

TEST_F(FakeServerTest, AVerifiedGemPackPaysItsGemsOncePerPurchaseToken) {
  const auto verify = [](const char* product, const char* token) {
    return Answer(Http::IAPVerify, Json{{"productId", product}, {"purchaseToken", token}}.dump())["data"]["status"];
  };
  EXPECT_EQ(verify("gem_pack_small", "token-1"), "COMPLETED");
  EXPECT_EQ(DataSave::GetInt("__money"), 100);
  EXPECT_EQ(verify("gem_pack_small", "token-1"), "FAILED") << "a token that paid is never paid again";
  EXPECT_EQ(verify("gem_pack_large", "token-2"), "COMPLETED");
  // The large pack adds 550 to the 100 of the small one; the repeated token-1 in between added
  // nothing.
  EXPECT_EQ(DataSave::GetInt("__money"), 650);
  EXPECT_EQ(verify("someone_elses_product", "token-3"), "COMPLETED") << "settled, but this shop pays nothing";
  EXPECT_EQ(verify("gem_pack_small", ""), "FAILED");
  // An empty token and one with a line break are refused before any gems are paid, as the
  // unchanged 650 below shows.
  EXPECT_EQ(verify("gem_pack_small", "a\nb"), "FAILED");
  EXPECT_EQ(DataSave::GetInt("__money"), 650);
  // The paid tokens are kept with the gems, so a restart does not pay one again.
  EXPECT_EQ(verify("gem_pack_large", "token-2"), "FAILED");
}

TEST_F(FakeServerTest, OfflineProfilesOfferBothOfferwallsAndAVisitPaysWhatWasSet) {
  ZunboUser* user = FreshStartLogin();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(ZunboSupport::IsHasTapJoy());
  EXPECT_TRUE(ZunboSupport::IsHasFyber());
  FakeServer& server = FakeServer::Instance();
  EXPECT_EQ(server.OfferwallGems(), 0);
  (void)Answer(Http::tapjoyClick);
  EXPECT_EQ(DataSave::GetInt("__money"), 0) << "nothing set, nothing paid";
  // Tries the values just outside both ends of the range, -1 and one above the maximum; 0 is valid
  // and means no payment.
  for (const int refused : {-1, FakeServer::kMaxOfferwallGems + 1}) EXPECT_FALSE(server.SetOfferwallGems(refused));
  ASSERT_TRUE(server.SetOfferwallGems(30));
  (void)Answer(Http::tapjoyClick);
  (void)Answer(Http::fyberClick);
  // One amount serves both offerwalls, so the two visits pay 30 + 30.
  EXPECT_EQ(DataSave::GetInt("__money"), 60);
  // The amount is held by the shared server instance, so it is put back to 0 for whatever runs
  // next.
  ASSERT_TRUE(server.SetOfferwallGems(0));
}

TEST_F(FakeServerTest, MoneyChangesPersistAndTheBalanceReadsAsANumber) {
  ZunboUser* user = FreshStartLogin();
  ASSERT_TRUE(Await(user->AddMoneyAsync(9)).isSuccess);
  ASSERT_TRUE(Await(user->UseMoneyAsync(4)).isSuccess);
  EXPECT_EQ(user->Money(), 5);
  // The balance is 9 - 4 = 5, so spending 6 must fail.
  EXPECT_FALSE(Await(user->UseMoneyAsync(6)).isSuccess);

  ZunboUser* again = FreshStartLogin();
  EXPECT_EQ(again->Money(), 5);
  ASSERT_TRUE(Await(again->GetMoneyAsync()).isSuccess);
  EXPECT_EQ(again->Money(), 5);

  // A spend the offline server itself refuses leaves the balance.
  DataSave::SetInt("__money", 1);
  // Only the save was lowered to 1 and the user still shows 5, so a spend of 3 looks affordable
  // until the server refuses it. Afterwards the user must still show 5, neither 2 nor 1.
  const auto refused = Await(again->UseMoneyAsync(3));
  EXPECT_FALSE(refused.isSuccess);
  EXPECT_EQ(refused.code, "NOT_ENOUGH_MONEY");
  EXPECT_EQ(again->Money(), 5);
}

TEST_F(FakeServerTest, WinsLossesAndHighRecordSurviveARestart) {
  ZunboUser* user = FreshStartLogin();
  ASSERT_TRUE(Await(user->SetWinLoseAsync(true)).isSuccess);
  ASSERT_TRUE(Await(user->SetWinLoseAsync(false)).isSuccess);
  // Wins and losses are sent by their own calls, whereas the high record is only set on the user
  // and travels with SaveAllAsync.
  user->SetHighRecord(77);
  ASSERT_TRUE(Await(user->SaveAllAsync()).isSuccess);

  ZunboUser* again = FreshStartLogin();
  EXPECT_EQ(again->Win(), 1);
  EXPECT_EQ(again->Lose(), 1);
  EXPECT_EQ(again->HighRecord(), 77);
}

}  // namespace
}  // namespace zunbo

namespace zunbo {
namespace {

TEST_F(FakeServerTest, AnOfflineProfileCarriesSimulatedIronSourceKeysAndTheGiftAsConfigured) {
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    // Set before the login, because the profile takes the gift offer from the configuration at
    // that point.
    config().gameConfig = offered ? R"({"firstRewardAdStatus": true})" : "{}";
    ZunboUser* user = FreshStartLogin();
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->ironSource.has_value());
    EXPECT_EQ(user->ironSource->appId, FakeServer::kSimulatedIronSourceAppKey);
    EXPECT_TRUE(ZunboSupport::IsHasAds());
    EXPECT_EQ(user->FirstRewardAdStatus(), offered);
    // False in both rounds: an offered gift is not yet a received one.
    EXPECT_FALSE(user->HasGotFistRewardAd());
  }
}

TEST_F(FakeServerTest, AConfirmedVideoPaysTheGemsOfItsPlacementOnce) {
  config().gameConfig = R"({"rateAd5Minute": 7, "rateRewardedInterstitial": 20})";
  // Announces a video at a position, then polls for its reward. It returns the whole balance, not
  // the payment, so the expected values below add up.
  const auto watch = [](int position, int polls = 1) {
    (void)Answer(Http::typeAds, Json{{"typeAds", position}}.dump());
    for (int i = 0; i < polls; ++i) EXPECT_EQ(Answer(Http::Reward)["isSuccess"], true);
    return DataSave::GetInt("__money", 0);
  };
  EXPECT_EQ(Answer(Http::Reward)["isSuccess"], true);  // nothing announced: nothing paid
  EXPECT_EQ(DataSave::GetInt("__money", 0), 0);
  // Two polls for one announced video leave 7, not 14: the first payment uses the announcement up.
  EXPECT_EQ(watch(1, 2), 7) << "the shop position (the online gift), one payment per video";
  EXPECT_EQ(watch(0), 7) << "the normal position: the game multiplies its own reward";
  // The earlier 7 plus the 20 of rateRewardedInterstitial gives 27.
  EXPECT_EQ(watch(3), 27) << "the first-reward position pays the newbie gift";
  EXPECT_EQ(watch(3), 27) << "... once";
  // The new login shows that the received gift was stored in the save and not just remembered in
  // the user.
  EXPECT_TRUE(FreshStartLogin()->HasGotFistRewardAd());

  // A negative rate, a rate given as text and one too large for an int each pay nothing, while the
  // reward poll still succeeds.
  for (const char* bad : {R"({"rateAd5Minute": -5})", R"({"rateAd5Minute": "7"})", R"({"rateAd5Minute": 1e12})"}) {
    SCOPED_TRACE(bad);
    config().gameConfig = bad;
    EXPECT_EQ(watch(1), 27);
  }
}

}  // namespace
}  // namespace zunbo
