/*
 * Measures the loading screen from the login to the running game scene: which value the bar shows
 * at which second, and when the scene changes. The parameterized suite varies the server, the
 * configured delay and the app-open ad, since these decide how long the loader waits. The
 * remaining tests cover the cap on the wait steps, raising the loader twice, reloading from the
 * battle popup, a second start scene and the loader's own dialog. Most of them first run the login
 * to its end, because the stage times are counted from there.
 */
#include "game/login/scene_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/app/input.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/login/login_scene.h"
#include "game/login/popup.h"
#include "game/login/scene.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "support/case_name.h"
#include "support/login_fixture.h"

namespace {

using game::Constans::Scene;

// One sample of the bar: the time on the stage clock and the value expected then, on a scale of 0
// to 100.
struct Stage {
  double seconds;
  float value;
};

// One start-up situation and the timetable it should produce. loadedAfter is the second at which
// the bar is full and the game scene takes over.
struct LoadingPath {
  const char* name;
  bool serverUp;
  engine::Json gameConfig;
  bool adReady;
  std::vector<Stage> stages;
  double loadedAfter;
};

void PrintTo(const LoadingPath& path, std::ostream* out) { support::PrintCaseName(path, out); }

class SceneLoaderPathTest : public support::LoginFlowTest, public ::testing::WithParamInterface<LoadingPath> {};

TEST_P(SceneLoaderPathTest, StartUpReachesTheHomeScreenThroughTheLoadersStages) {
  const LoadingPath& path = GetParam();
  server().SetGameConfig(path.gameConfig);
  // Stopped before the login starts, so that the login meets a dead server from its first request.
  if (!path.serverUp) server().Stop();
  StartLogin();
  // Installed while the login is still pending, before the loader reaches the stage that asks for
  // an ad. The flag is captured by value, so the provider does not depend on this scope.
  zunbo::ZunboSupport::SetAppOpenAdProvider([ready = path.adReady] { return ready; });
  ASSERT_NE(game::SceneLoader::Instance(), nullptr);
  EXPECT_TRUE(loader().isLoading);
  EXPECT_TRUE(loader().gameObject()->ActiveSelf()) << "the loading screen is up during the login";

  ASSERT_TRUE(RunUntilLoggedIn());
  EXPECT_EQ(calls, (std::vector<std::string>{"Fyber", "TapJoy"}));
  EXPECT_EQ(zunbo::ZunboSupport::IsLoggeds(), path.serverUp);
  for (const Stage& stage : path.stages) {
    // At the last stage the bar is already at 100 but the login scene is still active. The call
    // below with -10 lands just past the same second and finds the game scene, so the second
    // argument decides on which side of the moment the run stops.
    RunToStageTime(stage.seconds, 3);
    EXPECT_NEAR(bar(), stage.value, 0.5) << "at " << stage.seconds << " s";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Scene::Login) << "at " << stage.seconds << " s";
  }
  RunToStageTime(path.loadedAfter, -10);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Scene::GamePlay);
  EXPECT_FALSE(loader().isLoading);
  EXPECT_FALSE(loader().gameObject()->ActiveSelf());
  EXPECT_EQ(bar(), 0);
  engine::GameObject* home = Find(game::GamePlayScene::kUIHome);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->ActiveInHierarchy());
}

// Without a wait the bar shows 20 at 1 s, 90 at 3 s and 100 at 4 s. A delay of 3 puts three
// one-second steps of 5 in between (25, 30, 35), which moves the end to 4 + 3 = 7 s. An ad that is
// ready, a missing key and a negative delay all give the short path.
INSTANTIATE_TEST_SUITE_P(
    Paths, SceneLoaderPathTest,
    ::testing::Values(
        LoadingPath{"LoggedInWaitingThreeSecondsForAnAdThatNeverComes",
                    true,
                    {{"delayLoading", 3}},
                    false,
                    {{1, 20}, {2, 25}, {3, 30}, {4, 35}, {6, 90}, {7, 100}},
                    7},
        LoadingPath{"NotLoggedInOnADeadServer", false, {{"delayLoading", 3}}, false, {{6, 90}, {7, 100}}, 7},
        LoadingPath{"LoggedInWithAnAdReadyAtOnce", true, {{"delayLoading", 3}}, true, {{1, 20}, {3, 90}, {4, 100}}, 4},
        LoadingPath{"LoggedInWithoutADelayKey", true, engine::Json::object(), false, {{1, 20}, {3, 90}, {4, 100}}, 4},
        LoadingPath{
            "LoggedInWithADelayOutOfRange", true, {{"delayLoading", -4}}, false, {{1, 20}, {3, 90}, {4, 100}}, 4}),
    support::CaseName);

using SceneLoaderTest = support::LoginFlowTest;

TEST_F(SceneLoaderTest, AWaitStepStopsAtEightyRatherThanGoingPastIt) {
  server().SetGameConfig({{"delayLoading", 3}});
  zunbo::ZunboSupport::SetAppOpenAdProvider([] { return false; });  // an ad that never comes
  StartLogin();
  ASSERT_TRUE(RunUntilLoggedIn());
  // Waits for the first stage, so that the loader's own write of that value cannot overwrite the
  // 78 set next.
  ASSERT_TRUE(driver().RunUntil([] { return bar() >= game::SceneLoader::kFirstStage; }, 2));
  loader()._sliderLoader->SetValue(78);  // before the first wait step reads the bar
  RunToStageTime(2, 3);
  EXPECT_NEAR(bar(), 80, 0.2) << "78 + 5 is capped at 80";
  RunToStageTime(4, 3);
  EXPECT_NEAR(bar(), 80, 0.2) << "the later wait steps stay at the cap";
  RunToStageTime(6, 3);
  // The cap changes the height of the wait steps but not the timetable: 90 is still reached at 6
  // s.
  EXPECT_NEAR(bar(), 90, 0.5);
}

TEST_F(SceneLoaderTest, RaisingTheLoaderAgainWhileItLoadsChangesNothing) {
  // Holding back the login answer keeps the loader up for as long as the test needs it.
  server().HoldPath("/api/v1/user/login");
  StartLogin();
  EXPECT_EQ(bar(), 0) << "the login scene raises the loader at 0";
  // SetValue takes a fraction from 0 to 1, while the bar counts to 100, so 0.4 reads as 40.
  loader().SetValue(0.4f);
  EXPECT_EQ(bar(), 40);
  EXPECT_TRUE(loader().isLoading) << "raised by the login scene";
  loader().LoadData();
  EXPECT_TRUE(loader().isLoading);
  EXPECT_EQ(bar(), 40) << "LoadData while loading leaves the bar alone";
  server().Release();
  ASSERT_TRUE(RunUntilLoggedIn());
  RunToStageTime(8);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), Scene::GamePlay);

  // Leaves a value other than 0 on the hidden bar, so that the 0 below can only come from raising
  // the loader.
  loader()._sliderLoader->SetValue(30);
  loader().LoadData();
  EXPECT_TRUE(loader().isLoading);
  EXPECT_TRUE(loader().gameObject()->ActiveSelf());
  EXPECT_EQ(bar(), 0) << "a hidden loader is raised with the bar at 0";
}

TEST_F(SceneLoaderTest, TheBattlePopupsPlayReloadsTheGameSceneOnTheSixSecondPath) {
  StartLogin();
  ASSERT_TRUE(RunUntilLoggedIn());
  RunToStageTime(8);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), Scene::GamePlay);
  engine::GameObject* oldHome = Find(game::GamePlayScene::kUIHome);
  game::PopupController* battle = game::PopupManager::Instance()->ShowPopup(game::Constans::PopupID::PopupBattle);
  ASSERT_NE(battle, nullptr);
  Frames(30);
  engine::GameObject* play = nullptr;
  for (engine::Button* button : battle->gameObject()->GetComponentsInChildren<engine::Button>())
    if (button->gameObject()->Name() == "BtnPlay") play = button->gameObject();
  ASSERT_EQ(Tap(play), play);
  // Times below are counted from the press on the unscaled clock: 90 just before 6 s, and the
  // reload done at about 7 s.
  const double pressed = engine::Time::UnscaledTime();
  EXPECT_TRUE(loader().isLoading);
  EXPECT_TRUE(loader().gameObject()->ActiveSelf());
  game::PopupManager::Instance()->HidePopup(game::Constans::PopupID::PopupBattle);
  // The back key would otherwise bring up the notification popup, so that popup staying hidden
  // shows that the key was held off.
  engine::Input::PressBackKey();
  Frames(2);
  EXPECT_FALSE(game::PopupManager::Instance()->Find(game::Constans::PopupID::PopupNotication)->isShow)
      << "the back key waits while the loading screen is up";
  driver().RunUntil([&] { return engine::Time::UnscaledTime() >= pressed + 6 - 3 * driver().FrameSeconds(); }, 10);
  EXPECT_NEAR(bar(), 90, 0.5);
  EXPECT_EQ(Find(game::GamePlayScene::kUIHome), oldHome) << "not reloaded before the bar is full";
  driver().RunUntil([&] { return !loader().isLoading; }, 3);
  EXPECT_NEAR(engine::Time::UnscaledTime() - pressed, 7, 0.1);
  engine::GameObject* newHome = Find(game::GamePlayScene::kUIHome);
  ASSERT_NE(newHome, nullptr);
  EXPECT_NE(newHome, oldHome) << "the game scene was built again";
}

TEST_F(SceneLoaderTest, ALoaderOfASecondStartSceneStaysHiddenAndTheFirstKeepsItsPlace) {
  StartLogin();
  game::SceneLoader* first = game::SceneLoader::Instance();
  (void)engine::SceneManager::LoadSceneAsync(Scene::Login);
  Frames(2);
  EXPECT_EQ(game::SceneLoader::Instance(), first);
  int shown = 0;
  // Counts the active loader objects in the whole world, because the registered instance alone
  // would not reveal a second one on screen. Objects already marked as destroyed are skipped.
  for (engine::GameObject* o : engine::World::Get().Objects())
    if (!o->IsDestroyed() && o->Name() == game::LoginScene::kSceneLoader && o->ActiveSelf()) ++shown;
  EXPECT_EQ(shown, 1) << "only the registered loader is on screen";
}

TEST_F(SceneLoaderTest, TheLoadersDialogRunsTheLatestCallbacksAndStaysOpenUntilHidden) {
  StartLogin();
  game::Popup& popup = *loader().popup;
  int yes = 0, no = 0, stale = 0;
  // The first showing is there to be replaced: its callbacks count into stale, which has to stay 0
  // after both buttons are clicked.
  loader().ShowPopup(
      "first", [&] { ++stale; }, [&] { ++stale; });
  loader().ShowPopup(
      "Retry?", [&] { ++yes; }, [&] { ++no; }, "Again", "Later");
  EXPECT_TRUE(popup.gameObject()->ActiveSelf());
  EXPECT_EQ(popup.Description->GetText(), "Retry?");
  EXPECT_EQ(popup.textBtnYes->GetText(), "Again");
  EXPECT_EQ(popup.textBtnNo->GetText(), "Later");
  popup.BtnYes->Click();
  popup.BtnNo->Click();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(stale, 0) << "the first showing's listeners were removed";
  EXPECT_TRUE(popup.gameObject()->ActiveSelf()) << "the dialog does not hide itself";
  loader().ShowPopup("No callbacks");
  EXPECT_TRUE(popup.BtnYes->Click()) << "a button without a callback does nothing, safely";
  loader().HidePopup();
  EXPECT_FALSE(popup.gameObject()->ActiveSelf());
}

}  // namespace
