#pragma once
// The start scene "Login" on the manual clock: the SDK set up for the loopback server (or a dead
// one, or the offline server), the scene loaded, and the offerwall and app-open advertisement
// hooks recorded. Also resets the application's quit request and the hooks around each test.
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/time.h"
#include "engine/ui/slider.h"
#include "game/gameplay/game_boot.h"
#include "game/login/login_scene.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "support/gameplay_fixture.h"

namespace support {

class LoginFlowTest : public GamePlayTest {
 protected:
  LoginFlowTest() {
    engine::Application::ResetForTests();
    zunbo::ZunboFyberInit::SetInitializer([this] { Record("Fyber"); });
    zunbo::ZunboSupport::SetTapJoyInitializer([this] { Record("TapJoy"); });
  }
  ~LoginFlowTest() override {
    zunbo::ZunboFyberInit::SetInitializer({});
    zunbo::ZunboSupport::SetTapJoyInitializer({});
    zunbo::ZunboSupport::SetAppOpenAdProvider({});
    engine::Application::ResetForTests();
  }

  /// Sets up the SDK (against the loopback server when `online`, else the offline server) and
  /// loads "Login"; runs its first frames.
  void StartLogin(bool online = true) {
    game::BootOptions options;
    if (online) options.serverUrl = server().BaseUrl();
    game::PrepareSdk(options);
    game::RegisterLoginScene();
    (void)engine::SceneManager::LoadSceneAsync(game::Constans::Scene::Login);
    Frames(2);
  }

  /// Runs until the offerwalls have been started (the login finished); false when it did not.
  bool RunUntilLoggedIn(double maxSeconds = 20) {
    return driver().RunUntil([this] { return !calls.empty(); }, maxSeconds);
  }
  /// Runs until `seconds` of unscaled time after the offerwalls started, less `framesEarly` frames.
  void RunToStageTime(double seconds, int framesEarly = 0) {
    const double at = started + seconds - framesEarly * driver().FrameSeconds();
    driver().RunUntil([at] { return engine::Time::UnscaledTime() >= at; }, seconds + 5);
  }

  static game::SceneLoader& loader() { return *game::SceneLoader::Instance(); }
  static float bar() { return loader()._sliderLoader->Value(); }

  /// The offerwall start-ups in the order they ran.
  std::vector<std::string> calls;
  /// Unscaled time of the first offerwall start-up (the frame the loading routine starts).
  double started = -1;

 private:
  void Record(const std::string& what) {
    if (calls.empty()) started = engine::Time::UnscaledTime();
    calls.push_back(what);
  }
};

}  // namespace support
