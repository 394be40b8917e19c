/*
 * Exercises the offer wall functions of ZunboSupport as game code calls them: the checks for
 * available walls, the confirmed jump to the Tapjoy offer page, the replaceable Tapjoy start, and
 * the startup hooks. Profiles come from the test login, and a page that would open is recorded in
 * Application::OpenedURLs. The answer to OpenDeepLinkOfferTapJoy arrives through a callback,
 * either within the call or once the dialog is answered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/native_dialog.h"
#include "engine/core/scene_manager.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/offerwall_fixture.h"

namespace zunbo {
namespace {

// Compared with the dialog text as a whole, so a change in wording has to be made here too.
constexpr const char* kMessage =
    "Before you leave the app, you will be redirected to an external Tapjoy website to view offers that may earn "
    "in-game rewards. This website may collect data to provide personalized offers. Would you like to continue?";

class OfferwallFacadeTest : public support::OfferwallTest {
 protected:
  /// Calls OpenDeepLinkOfferTapJoy and returns what the callback got (none while it waits).
  std::optional<bool>& OpenOffer() {
    // The reset comes before the call because the callback may run inside it; resetting afterwards
    // would wipe that answer. The returned reference is to the one member, so a later OpenOffer
    // also changes what an earlier reference shows.
    answer_.reset();
    ZunboSupport::OpenDeepLinkOfferTapJoy([this](bool opened) { answer_ = opened; });
    return answer_;
  }

 private:
  std::optional<bool> answer_;
};

TEST_F(OfferwallFacadeTest, WithoutAProfileNoOfferwallIsOffered) {
  EXPECT_FALSE(ZunboSupport::IsHasTapJoy());
  EXPECT_FALSE(ZunboSupport::IsHasFyber());
  EXPECT_FALSE(Await(ZunboSupport::ShowTapJoyAsync(), 1)) << "no Tapjoy wrapper either";
  // Without a profile the callback gets false at once, and no dialog is left waiting for the
  // player.
  EXPECT_EQ(OpenOffer(), false);
  EXPECT_EQ(engine::NativeDialog::PendingCount(), 0u);
}

TEST_F(OfferwallFacadeTest, TheOfferPageOpensOnlyAfterContinueInTheConfirmDialog) {
  LogInWith(true, false);
  EXPECT_TRUE(ZunboSupport::IsHasTapJoy());
  EXPECT_FALSE(ZunboSupport::IsHasFyber());

  const auto& answer = OpenOffer();
  const engine::NativeDialog::Request* dialog = engine::NativeDialog::Pending();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Confirm");
  EXPECT_EQ(dialog->message, kMessage);
  EXPECT_EQ(dialog->yesText, "Continue");
  EXPECT_EQ(dialog->noText, "Cancel");
  EXPECT_FALSE(answer.has_value()) << "nothing before the player answers";

  // Cancelling still calls back, with false, so the caller is not left waiting, and no page opens.
  ASSERT_TRUE(engine::NativeDialog::Answer(false));
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());

  const auto& again = OpenOffer();
  ASSERT_TRUE(engine::NativeDialog::Answer(true));
  EXPECT_EQ(again, true);
  EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{kOfferPage});
}

TEST_F(OfferwallFacadeTest, AProfileWithoutAnOfferAddressOpensNothing) {
  // The login answer gets Tapjoy settings with a key but no offer address. The dialog therefore
  // still appears, and only the continue step finds nothing to open.
  server().SetAnswerPatch(ZunboConstants::Http::Login, engine::Json{{"data", {{"tapJoy", {{"key", "k"}}}}}});
  LogIn();
  const auto& answer = OpenOffer();
  ASSERT_TRUE(engine::NativeDialog::Answer(true));
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
}

TEST_F(OfferwallFacadeTest, InitTapJoyStartsTheWrapperFromItsTemplateUnlessReplaced) {
  std::vector<std::string> calls;
  ZunboSupport::SetTapJoyInitializer([&] { calls.push_back("replaced"); });
  ZunboSupport::InitTapJoy();
  EXPECT_EQ(calls, std::vector<std::string>{"replaced"});
  // A replacement takes over completely, so the built-in start must not have created its wrapper
  // as well.
  EXPECT_EQ(ZunboSupportTapjoy::Instance(), nullptr);

  // An empty function restores the built-in start, which needs the login below to become prepared.
  ZunboSupport::SetTapJoyInitializer({});
  LogInWith(true, false);
  ZunboSupport::InitTapJoy();
  ASSERT_NE(ZunboSupportTapjoy::Instance(), nullptr);
  EXPECT_NE(engine::GameObject::Find(ZunboSupportTapjoy::kTemplateResource), nullptr);
  EXPECT_TRUE(driver().RunUntil([] { return ZunboSupportTapjoy::Instance()->IsPrepared; }, 2));
}

TEST_F(OfferwallFacadeTest, StartupHooksCreateTheOfferwallAndAnalyticsObjectsThatOutliveSceneLoads) {
  ZunboSupportTapjoy::InstallStartupHook();
  ZunboFyberInit::InstallStartupHook();
  ZunboFireBaseInit::InstallStartupHook();
  // The two scenes do nothing themselves; they are there so that the hook-made objects go through
  // two loads.
  engine::SceneManager::Register("Login", [] {});
  engine::SceneManager::Register("GamePlay", [] {});
  (void)engine::SceneManager::LoadSceneAsync("Login");
  Frames(2);
  (void)engine::SceneManager::LoadSceneAsync("GamePlay");
  Frames(2);
  // Looking up by name shows that the objects still exist, and the instance checks below show that
  // their wrappers can still be reached after the loads.
  for (const char* name : {"ZunboTapjoy", "ZunboFyber", "Zunbo Analytics"})
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  EXPECT_NE(ZunboSupportTapjoy::Instance(), nullptr);
  EXPECT_NE(ZunboFyberInit::Find(), nullptr);
  EXPECT_NE(ZunboFireBaseInit::Instance(), nullptr);
}

}  // namespace
}  // namespace zunbo
