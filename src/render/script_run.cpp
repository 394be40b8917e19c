#include "render/script_run.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_dir.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "game/gameplay/game_boot.h"
#include "game/login/login_scene.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/sim/battle_simulator.h"
#include "game/sim/play_script.h"
#include "game/sim/script_player.h"
#include "game/sim/sim_process.h"
#include "render/offscreen_render.h"
#include "render/server_pace.h"

namespace render {
namespace {

/// Seed of the game's random numbers, so a script plays the same way every time.
constexpr std::uint64_t kGameSeed = 1;
/// Longest wait from the start to the home screen, in seconds of the manual clock: the login, the
/// loading bar and its wait for an app-open advertisement (at most a minute).
constexpr double kStartSeconds = 120.0;

/// Starts the game the way a person sees it start: the SDK set up, the start scene "Login" with
/// its loading screen logs in and loads "GamePlay"; done when the loading screen has gone.
engine::Result<bool> StartGame(engine::HeadlessDriver& driver, const GameOptions& options) {
  game::BootOptions sdk;
  sdk.serverUrl = options.serverUrl;
  // A script starts on the home screen; the newbie gift opens from its button there.
  sdk.newbieGiftOffered = true;
  game::PrepareSdk(sdk);
  game::RegisterLoginScene();
  (void)engine::SceneManager::LoadSceneAsync(game::Constans::Scene::Login);
  const bool started = driver.RunUntil(
      [] {
        const game::SceneLoader* loader = game::SceneLoader::Instance();
        return engine::SceneManager::ActiveSceneName() == game::Constans::Scene::GamePlay &&
               (loader == nullptr || !loader->gameObject()->ActiveInHierarchy());
      },
      kStartSeconds);
  if (!started)
    return engine::Result<bool>::Fail("the home screen did not show within " +
                                      std::to_string(static_cast<int>(kStartSeconds)) + " s of the start");
  return engine::Result<bool>::Ok(true);
}

engine::Result<std::size_t> Shoot(const std::filesystem::path& file) {
  return OffscreenRender::Screenshot(file, engine::Screen::Width(), engine::Screen::Height());
}

/// The run's engine: a fresh process state on a manual clock, silent audio and the data folder;
/// all of it undone at the end.
class Session {
 public:
  explicit Session(const std::filesystem::path& dataDir) {
    ResetDevices();
    engine::Log::SetEchoToStderr(false);
    engine::Time::ResetForTests();
    engine::AudioBackend::Install(std::make_unique<engine::NullAudioBackend>());
    const char* env = std::getenv("LANEWAR_DATA_DIR");
    if (!dataDir.empty()) {
      engine::DataDir::Set(dataDir);
    } else if (env != nullptr && *env != '\0') {
      engine::DataDir::Set({});  // the default folder is the variable's
    } else {
      temp_ = game::SimProcess::MakeTempDataDir("lanewar-script");
      ok_ = !temp_.empty();
      engine::DataDir::Set(temp_);
    }
  }
  ~Session() {
    game::SimProcess::Reset();
    ResetDevices();
    engine::AudioBackend::Install<engine::NullAudioBackend>(nullptr);
    engine::DataDir::Set({});
    if (!temp_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(temp_, ignored);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  [[nodiscard]] engine::HeadlessDriver& driver() { return driver_; }
  /// False when a temporary data folder was needed and could not be made.
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  /// Keys, reachability and quit requests back to their start-up values, so `network off` or a
  /// quit does not outlive the run.
  static void ResetDevices() {
    engine::Application::ResetForTests();
    engine::Input::Reset();
  }

  /// Resets the process before the driver installs its clock.
  struct FreshProcess {
    FreshProcess() { game::SimProcess::Reset(); }
  } fresh_;
  engine::HeadlessDriver driver_{game::BattleSimulator::kFrameSeconds};
  std::filesystem::path temp_;
  bool ok_ = true;
};

}  // namespace

int ScriptRun::Run() {
  const auto script = game::PlayScript::Load(options_.script);
  if (!script) {
    err_ << "lanewar: " << script.error() << "\n";
    return 2;
  }
  Session session(options_.dataDir);
  if (!session.ok()) {
    err_ << "lanewar: cannot make a temporary data folder\n";
    return 1;
  }
  const ServerPace pace(!options_.serverUrl.empty());
  game::ScriptPlayer player(script.value(), session.driver(), out_, Shoot);
  player.Watch();
  if (const auto started = StartGame(session.driver(), options_); !started) {
    err_ << "lanewar: the game did not start: " << started.error() << "\n";
    return 1;
  }
  engine::Random::Seed(kGameSeed);
  const auto played = player.Run();
  if (!played) err_ << "lanewar: " << played.error() << "\n";
  int code = played ? 0 : 1;
  if (!options_.screenshot.empty()) {
    if (const auto shot = Shoot(options_.screenshot); !shot) {
      err_ << "lanewar: no screenshot: " << shot.error() << "\n";
      code = 1;
    }
  }
  return code;
}

}  // namespace render
