// The game's start-up brings up the SDK's persistent objects: analytics delivers what is logged
// and deep links reach the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/zunbo_support.h"
#include "support/login_fixture.h"

namespace {

// Both tests go through a full login. Account links are read from the loopback server, so a link
// counts only once the server has stored it.
class SdkStartupTest : public support::LoginFlowTest {
 protected:
  /// Whether the server linked this referral id to the player's account.
  bool Linked(const std::string& referral) {
    // Looks the account up by the device's unique identifier; while there is no such account the
    // result is false, which lets RunUntil poll before the login.
    const auto account = server().Account(zunbo::AppIdentity::DeviceUniqueIdentifier());
    return account && std::count(account->linkedUids.begin(), account->linkedUids.end(), referral) > 0;
  }
};

TEST_F(SdkStartupTest, AnAnalyticsEventLoggedAfterBootReachesTheAnalyticsService) {
  StartLogin();
  ASSERT_TRUE(RunUntilLoggedIn());
  zunbo::ZunboSupport::Analytics().LogEvent("Shop", "Open", std::string("gems"));
  ASSERT_TRUE(driver().RunUntil([&] { return !analytics().EventsNamed("Shop").empty(); }, 5))
      << "the event waits for an analytics start-up that never came";
  const auto shop = analytics().EventsNamed("Shop");
  // Fatal on purpose, because the next line indexes the first event.
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_EQ(shop[0].parameters, (std::vector<platform::AnalyticsParameter>{{"Open", std::string("gems")}}));
  EXPECT_EQ(analytics().EventsNamed("Login").size(), 1u) << "the login's own event, queued before, arrives too";
}

TEST_F(SdkStartupTest, ADeepLinkWithAReferralReachesTheAccountWhileRunningAndAtLaunch) {
  // Set before StartLogin, so this link is already waiting when the login starts, unlike the one
  // activated below.
  engine::Application::SetAbsoluteURL("lanewar://invite?mguid=launch-3");
  StartLogin();
  ASSERT_TRUE(RunUntilLoggedIn());
  EXPECT_TRUE(driver().RunUntil([&] { return Linked("launch-3"); }, 5)) << "sent with the login";

  // Arrives with the player already logged in. The %20 must be decoded to a space, so friend%207
  // is linked as "friend 7".
  engine::Application::ActivateDeepLink("lanewar://invite?mguid=friend%207");
  EXPECT_TRUE(driver().RunUntil([&] { return Linked("friend 7"); }, 5));
}

}  // namespace
