// "Successful" answers whose profile or balance cannot be read: the operation fails, names what
// was wrong, and the previous profile stays in memory, in the local save and on the server.
#include <gtest/gtest.h>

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

// One way to spoil an otherwise successful answer: the patch applied to it, and the text that the
// failure message must contain.
struct BadProfile {
  Json patch;
  const char* error;
};

// The cases go from the container to its members: no data, data of the wrong type, a number with
// trailing text, and a number too large. 4294967296 is 2^32, which would become a plausible 0 if
// cut to 32 bits.
const std::vector<BadProfile>& BadProfiles() {
  static const std::vector<BadProfile> cases = {
      {Json::parse(R"({"data": null})"), "member \"data\" is missing"},
      {Json{{"data", "text"}}, "member \"data\" is not an object"},
      {Json{{"data", {{"exp", "12x"}}}}, "member \"exp\" is not an integer: \"12x\""},
      {Json{{"data", {{"money", 4294967296LL}}}}, "member \"money\" is outside the int range"},
  };
  return cases;
}

class UnreadableProfileTest : public support::ZunboSdkTest {
 protected:
  void PutAccount() {
    support::ZunboTestAccount account;
    account.gamePackageId = "com.zunbo.test";
    account.deviceId = AppIdentity::DeviceUniqueIdentifier();
    account.coin = 120;
    account.money = 7;
    account.levelMapCurrent = 4;
    server().PutAccount(account);
  }
  // Dereferences the lookup directly, so an account for this device has to exist on the server
  // first.
  support::ZunboTestAccount Account() { return *server().Account(AppIdentity::DeviceUniqueIdentifier()); }
  int Uploads() { return server().Count(Http::User, "PUT"); }
};

TEST_F(UnreadableProfileTest, AFirstLoginWithAnUnreadableProfileFailsAndUploadsNothing) {
  PutAccount();
  // The local values differ from the server's 120 and 7, so the checks can tell which source the
  // profile came from.
  DataSave::SetInt("Coin", 30);
  DataSave::SetInt("Money", 3);
  for (const auto& bad : BadProfiles()) {
    SCOPED_TRACE(bad.patch.dump());
    ZunboLoginSupport::ResetForTests();
    server().SetAnswerPatch(Http::Login, bad.patch);

    const auto result = Await(ZunboSupport::LoginAsync());
    // Runs past the 60-second upload delay, so that an upload wrongly scheduled by the failed
    // login would show up in the count.
    RunFor(61);

    EXPECT_FALSE(result.isSuccess);
    EXPECT_NE(result.message.find(bad.error), std::string::npos) << result.message;
    EXPECT_FALSE(ZunboSupport::IsLoggeds());
    EXPECT_TRUE(ZunboHttpSupport::Token().empty());
    ZunboUser* user = ZunboSupport::GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->isLocalData) << "the game plays on with the profile of the local save";
    EXPECT_EQ(user->Coin(), 30);
    EXPECT_EQ(user->Money(), 3);
  }
  EXPECT_EQ(Uploads(), 0);
  EXPECT_EQ(Account().coin, 120);
}

TEST_F(UnreadableProfileTest, AReloadOrReLoginWithAnUnreadableProfileKeepsThePreviousOne) {
  PutAccount();
  LogIn();
  ZunboUser* user = ZunboSupport::GetUser();
  const std::string token = ZunboHttpSupport::Token();
  user->SetCoin(125);  // a change not yet uploaded
  for (const auto& bad : BadProfiles()) {
    SCOPED_TRACE(bad.patch.dump());
    server().SetAnswerPatch(Http::Info, bad.patch);
    server().SetAnswerPatch(Http::Login, bad.patch);
    // Counts reload notifications. Listeners must not hear of a reload whose profile was rejected.
    int reloads = 0;
    user->onReLoadUser += [&] { ++reloads; };

    const auto reload = Await(ZunboLoginSupport::LoadUser());
    const auto relogin = Await(ZunboLoginSupport::LoginUser());

    for (const auto& result : {reload, relogin}) {
      EXPECT_FALSE(result.isSuccess);
      EXPECT_NE(result.message.find(bad.error), std::string::npos) << result.message;
    }
    // Nothing may be taken over in part: although only one member is bad in some cases, the
    // profile, the token and the saved money all stay as they were.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(ZunboSupport::GetUser(), user);
    EXPECT_EQ(ZunboHttpSupport::Token(), token);
    EXPECT_FALSE(user->isLocalData);
    EXPECT_EQ(user->Coin(), 125);
    EXPECT_EQ(user->Money(), 7);
    EXPECT_EQ(user->LevelMapCurrent(), 4);
    EXPECT_EQ(DataSave::GetInt("Money", -1), 7);
    // The handler refers to this iteration's counter, so it has to go before the counter does.
    user->onReLoadUser.Clear();
  }
  // The pending upload carries the player's values, never a profile of zeros.
  ASSERT_TRUE(driver().RunUntil([&] { return !user->isRunAutoSave; }, 70));
  // The unsent 125 survives all the failed reloads and replaces the server's 120.
  EXPECT_EQ(Account().coin, 125);
  EXPECT_EQ(Account().levelMapCurrent, 4);
}

TEST_F(UnreadableProfileTest, AMoneyBalanceOutsideTheIntRangeIsRefusedNotWrapped) {
  PutAccount();
  LogIn();
  ZunboUser* user = ZunboSupport::GetUser();
  int fired = 0;
  user->onChangeMoney += [&](int) { ++fired; };
  // Besides 2^32, the values lie just outside each end of the int range. Cut to 32 bits,
  // 2147483648 would turn into the lowest int and -2147483649 into the highest.
  for (const Json& balance : {Json(4294967296LL), Json(2147483648LL), Json(-2147483649LL)}) {
    SCOPED_TRACE(balance.dump());
    server().SetAnswerPatch(Http::Money, Json{{"data", balance}});
    engine::LogCapture log;
    const auto result = Await(user->GetMoneyAsync());
    EXPECT_FALSE(result.isSuccess);
    EXPECT_NE(result.message.find("outside the int range"), std::string::npos) << result.message;
    EXPECT_EQ(user->Money(), 7);
  }
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace zunbo
