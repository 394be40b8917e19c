/*
 * Covers the game object that hosts the SDK: its creation as a single instance that outlives scene
 * loads, the money refresh when the application regains focus, and the connectivity state shared
 * by the facade and the HTTP component. The tests are parameterised and run against both kinds of
 * server.
 */
#include "sdk/modules/zunbo_core.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using Http = ZunboConstants::Http;

class ZunboCoreTest : public support::ZunboSdkBothServersTest {};

TEST_P(ZunboCoreTest, PluginHoldsTheRootAndTheHttpComponentAndSurvivesSceneLoads) {
  ZunboCore* core = ZunboCore::CreatePlugin();
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(ZunboCore::Instance(), core);
  // A second call returns the existing instance instead of building another.
  EXPECT_EQ(ZunboCore::CreatePlugin(), core);
  auto* http = core->GetComponent<ZunboHttpSupport>();
  ASSERT_NE(http, nullptr);
  EXPECT_EQ(ZunboHttpSupport::Instance(), http);
  EXPECT_TRUE(http->isInternetConnected);
  EXPECT_FALSE(http->domain.empty());

  engine::SceneManager::Register("Empty", [] {});
  (void)engine::SceneManager::LoadSceneAsync("Empty");
  Frames(2);
  EXPECT_EQ(ZunboCore::Instance(), core);
}

TEST_P(ZunboCoreTest, RegainingFocusRefreshesTheMoneyOfAnExistingProfile) {
  ZunboCore::CreatePlugin();
  // The new component starts with a domain of its own, so it is pointed at the test server before
  // any request goes out.
  ZunboHttpSupport::Instance()->domain = backend().BaseUrl();
  engine::World::Get().BroadcastFocus(true);  // no profile yet: nothing is sent
  Frames(2);
  EXPECT_EQ(backend().Count(Http::Money), 0);

  LogIn();
  // This is a copy that PutAccount writes back. The client is not told, so 17 can reach the user
  // only through a new request.
  auto account = *backend().Account(AppIdentity::DeviceUniqueIdentifier());
  account.money = 17;
  backend().PutAccount(account);
  engine::World::Get().BroadcastFocus(false);
  engine::World::Get().BroadcastFocus(true);

  ASSERT_TRUE(driver().RunUntil([] { return ZunboSupport::GetUser()->Money() == 17; }, 10));
  // One GET for two broadcasts: losing focus sends nothing.
  EXPECT_EQ(backend().Count(Http::Money, "GET"), 1);
}

TEST_P(ZunboCoreTest, StartupHookCreatesThePluginAfterTheFirstScene) {
  ZunboCore::InstallStartupHook();
  engine::SceneManager::Register("Login", [] {});
  (void)engine::SceneManager::LoadSceneAsync("Login");
  ASSERT_TRUE(driver().RunUntil([] { return ZunboCore::Instance() != nullptr; }, 1));
  EXPECT_NE(engine::GameObject::Find(ZunboCore::kPluginResource), nullptr);
}

TEST_P(ZunboCoreTest, ConnectivityMembersOfTheFacadeAreTheHttpComponents) {
  int lost = 0;
  ZunboSupport::onInternetDisconnected() = [&] { ++lost; };
  EXPECT_TRUE(ZunboSupport::IsInternetConnected());
  // Fires the component's event to reach a handler that was set through the facade.
  http().onInternetDisconnected();
  EXPECT_EQ(lost, 1);
  http().isInternetConnected = false;
  EXPECT_FALSE(ZunboSupport::IsInternetConnected());
}

// Parameterised tests run only once the suite is instantiated.
SDK_SUITE_ON_BOTH_SERVERS(ZunboCoreTest);

}  // namespace
}  // namespace zunbo
