#include "render/script_run.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "game/gameplay/game_boot.h"
#include "game/sim/battle_simulator.h"
#include "game/sim/play_script.h"
#include "game/sim/script_player.h"
#include "game/sim/sim_process.h"
#include "render/offscreen_render.h"

namespace render {
namespace {

/// Seed of the game's random numbers, so a script plays the same way every time.
constexpr std::uint64_t kGameSeed = 1;
/// Longest wait for each start-up step, in seconds of the manual clock.
constexpr double kStartSeconds = 30.0;

/// Starts the game the way a person sees it start, up to the home screen.
engine::Result<bool> StartGame(engine::HeadlessDriver& driver, const GameOptions& options) {
  game::BootOptions boot;
  boot.driver = &driver;
  boot.serverUrl = options.serverUrl;
  boot.maxSeconds = kStartSeconds;
  const game::BootResult result = game::BootGame(boot);
  if (!result.Ok()) return engine::Result<bool>::Fail(result.message);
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
