/*
 * Drives the start of the application from the loading screen to the game scene. Start raises the
 * loader and launches LoginAsync without waiting for it, so frames and the back key keep working
 * during the login. Once the login has ended, well or badly, the routine starts the offerwalls and
 * hands over to SceneLoader::LoadScene.
 */
#include "game/login/login_manager.h"

#include <exception>
#include <string>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/time.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/popup/notices.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/zunbo_fyber_init.h"

namespace game {

void LoginManager::ShowExitConfirmation() {
  if (auto* popups = PopupManager::Instance())
    popups->ShowPopup(Constans::PopupID::PopupNotication, Notices::ExitApp());
}

void LoginManager::Start() {
  engine::Time::SetTimeScale(1);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // Raised before the login begins, so the player sees the bar at 0 while the SDK works. A missing
  // loader is logged and does not stop the login.
  if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadData();
  else engine::Log::Error("LoginManager: no loading screen");
  LoginAsync().Forget();
}

void LoginManager::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) ShowExitConfirmation();
}

engine::Task<> LoginManager::LoginAsync() {
  // Taken before the first suspension, because the coroutine holds only a plain this pointer that
  // may dangle once it resumes.
  const engine::WeakRef<LoginManager> self(this);
  auto login = zunbo::ZunboSupport::LoginAsync();
  try {
    // The outcome is not inspected: a failed login only shortens the loader's path.
    (void)co_await login;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("LoginManager: the login failed: ") + error.what());
  }
  // The login scene may be gone meanwhile (the application shutting down); nothing to continue.
  if (!self) co_return;
  zunbo::ZunboFyberInit::Instance().Init();
  zunbo::ZunboSupport::InitTapJoy();
  if (SceneLoader* loader = SceneLoader::Instance()) {
    // The loader already counts as loading since LoadData in Start; LoadScene does not test that
    // flag, so the hand-over goes through.
    loader->LoadScene(Constans::Scene::GamePlay, true);
  } else {
    engine::Log::Error("LoginManager: no loading screen; loading \"GamePlay\" directly");
    (void)engine::SceneManager::LoadSceneAsync(Constans::Scene::GamePlay);
  }
}

}  // namespace game
