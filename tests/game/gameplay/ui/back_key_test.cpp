// The back key (Escape) in both scenes: the exit confirmation, and in the game scene the order
// popup first, then the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/login/scene.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"
#include "game/popup/ui_factory.h"
#include "support/login_fixture.h"

namespace {

using PopupID = game::Constans::PopupID;

// Drives the real login and game scenes with the back key and reads the result from the popup
// manager. Each accessor looks its popup up afresh, so nothing is held across a scene change.
class BackKeyTest : public support::LoginFlowTest {
 protected:
  /// Releases Escape and runs the frame that sees it, then lets popup animations settle.
  void PressBack() {
    engine::Input::PressBackKey();
    Frames(30);
  }
  static game::PopupManager& popups() { return *game::PopupManager::Instance(); }
  // Reads the popup's own flag. The popup must be known to the manager even while hidden, since
  // the result of Find is used unchecked.
  static bool Shown(const char* popupID) { return popups().Find(popupID)->isShow; }
  static game::PopupYesNoSimple& notice() {
    return *popups().Find(PopupID::PopupNotication)->GetComponent<game::PopupYesNoSimple>();
  }
  /// The exit confirmation is open, with its texts.
  static void ExpectExitConfirmation() {
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the text checks from
    // running on a notice that is not open.
    ASSERT_TRUE(Shown(PopupID::PopupNotication));
    EXPECT_EQ(notice().Title->GetText(), "Notication");
    EXPECT_EQ(notice().Description->GetText(), "Exit App?");
    EXPECT_EQ(notice().textBtnYes->GetText(), "Yes");
    EXPECT_EQ(notice().textBtnNo->GetText(), "No");
  }
};

TEST_F(BackKeyTest, InTheLoginSceneItAsksToExitAndNoLetsTheLoginGoOn) {
  // Holding the login answer keeps the scene in the middle of its login, so the key arrives while
  // the loader is still up.
  server().HoldPath("/api/v1/user/login");
  StartLogin();
  PressBack();
  ExpectExitConfirmation();
  // Tap returns the object that received the touch. Comparing it with the button proves that
  // nothing lies over the notice and takes the touch instead.
  ASSERT_EQ(Tap(notice().BtnNo->gameObject()), notice().BtnNo->gameObject()) << "the notice is above the loader";
  Frames(30);
  EXPECT_FALSE(Shown(PopupID::PopupNotication));
  EXPECT_FALSE(engine::Application::QuitRequested());

  // Once the held answer is let through, the login must run on into the game scene as if the
  // question had never been asked.
  server().Release();
  ASSERT_TRUE(RunUntilLoggedIn());
  RunToStageTime(8);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::Constans::Scene::GamePlay);
}

TEST_F(BackKeyTest, YesOfTheExitConfirmationAsksTheApplicationToQuitInBothScenes) {
  server().HoldPath("/api/v1/user/login");
  StartLogin();
  PressBack();
  ExpectExitConfirmation();
  Tap(notice().BtnYes->gameObject());
  EXPECT_TRUE(engine::Application::QuitRequested());

  // Clears the quit request of the first half; otherwise the checks in the game scene would see
  // the old one.
  engine::Application::ResetForTests();
  server().Release();
  ASSERT_TRUE(RunUntilLoggedIn());
  RunToStageTime(8);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), game::Constans::Scene::GamePlay);
  PressBack();
  ExpectExitConfirmation();
  EXPECT_FALSE(engine::Application::QuitRequested()) << "the home screen asks instead of quitting";
  Tap(notice().BtnYes->gameObject());
  EXPECT_TRUE(engine::Application::QuitRequested());
}

using GameBackKeyTest = BackKeyTest;

TEST_F(GameBackKeyTest, AtHomeItTogglesTheExitConfirmation) {
  BootOffline();
  PressBack();
  ExpectExitConfirmation();
  PressBack();
  EXPECT_FALSE(Shown(PopupID::PopupNotication)) << "the second press answers No";
  EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(GameBackKeyTest, ItClosesTheTopmostPopupThatCanBeClosedAndNothingElse) {
  BootOffline();
  struct Case {
    const char* popupID;
    // Whether the back key may close this popup. The battle and internet popups must stay open,
    // and the key must not fall through to the screen below either.
    bool closes;
  };
  for (const Case& c : {Case{PopupID::PopupSetting, true}, Case{PopupID::PopupShop, true},
                        Case{PopupID::PopupBattle, false}, Case{PopupID::PopupCheckInternet, false}}) {
    SCOPED_TRACE(c.popupID);
    popups().ShowPopup(c.popupID);
    Frames(30);
    PressBack();
    EXPECT_EQ(Shown(c.popupID), !c.closes);
    EXPECT_FALSE(Shown(PopupID::PopupNotication)) << "a popup takes the key before the screen";
    // Popups that refuse the key are still open here. They are cleared, and their closing awaited,
    // so that the next case starts with its own popup alone on top.
    popups().HideAllPopup();
    ASSERT_TRUE(driver().RunUntil(NoPopupOnScreen, 5));
  }

  // An "ok" notice closes through its one button; on top of the settings it goes first.
  popups().ShowPopup(PopupID::PopupSetting);
  // The notice now lies over the settings, so two presses are needed: the first takes only the
  // notice, the second the settings.
  popups().ShowNotication("Saved.");
  Frames(30);
  PressBack();
  EXPECT_FALSE(Shown(PopupID::PopupNotication));
  EXPECT_TRUE(Shown(PopupID::PopupSetting));
  PressBack();
  EXPECT_FALSE(Shown(PopupID::PopupSetting));
  // The press that closed the last popup is used up by it and does not also open the exit
  // question.
  EXPECT_FALSE(Shown(PopupID::PopupNotication));
}

TEST_F(GameBackKeyTest, InABattleItPausesThroughTheSettingsAndThenResumes) {
  BootOffline();
  StartBattle();
  PressBack();
  EXPECT_TRUE(Shown(PopupID::PopupSetting));
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "the settings popup holds the game";
  // The battle is paused, not ended: only the time scale has dropped to 0, and closing the
  // settings must bring it back to 1.
  EXPECT_TRUE(gameManager().isPlayGame);
  PressBack();
  EXPECT_FALSE(Shown(PopupID::PopupSetting));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(PopupID::PopupNotication));
}

/// A sub-screen without show or hide routines.
class PlainScreen : public game::UIController {
 public:
  // An empty routine leaves nothing to wait for, so opening and closing this screen does not
  // depend on any animation.
  engine::Routine OnShow() override { return {}; }
  engine::Routine OnHide() override { return {}; }
};

TEST_F(GameBackKeyTest, OnASubScreenItGoesHomeAfterClosingItsPopup) {
  BootOffline();
  auto& screens = *game::UIControlManager::Instance();
  engine::GameObject* shop = game::UiFactory::Stretch("UIShop", Find(game::GamePlayScene::kCanvas));
  // Puts the plain screen in the manager's shop slot, so that OpenShop and the back key act on it.
  screens.UIShop = shop->AddComponent<PlainScreen>();
  // Hidden first, so that finding it active later shows that OpenShop did it.
  shop->SetActive(false);
  screens.OpenShop();
  RunFor(1);
  ASSERT_TRUE(shop->ActiveSelf());
  engine::GameObject* home = Find(game::GamePlayScene::kUIHome);
  ASSERT_FALSE(home->ActiveSelf());

  // With a notice over the shop, the first press must close the notice and leave the shop open;
  // only the second goes home.
  popups().ShowNotication("Not enough gems.");
  Frames(30);
  PressBack();
  EXPECT_FALSE(Shown(PopupID::PopupNotication));
  EXPECT_TRUE(shop->ActiveSelf()) << "the popup went first";
  PressBack();
  RunFor(1);
  EXPECT_FALSE(shop->ActiveSelf());
  EXPECT_TRUE(home->ActiveSelf());
  EXPECT_FALSE(Shown(PopupID::PopupNotication)) << "going back is not asking to exit";
}

}  // namespace
