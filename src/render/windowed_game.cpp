#include "render/windowed_game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/native_dialog.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "game/gameplay/game_boot.h"
#include "game/login/login_scene.h"
#include "game/login/scene.h"
#include "game/sim/battle_simulator.h"
#include "platform/mediation/simulated_mediation_service.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "render/demo_run.h"
#include "render/letterboxed_picture.h"
#include "render/offscreen_render.h"
#include "render/overlay/browser_opener.h"
#include "render/overlay/service_overlay.h"
#include "render/sdl_audio_backend.h"
#include "render/sdl_input.h"
#include "render/sdl_renderer.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace render {

struct WindowedGame::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  /// The picture at the engine's screen size, letterboxed onto the window.
  std::unique_ptr<LetterboxedPicture> picture;
  std::unique_ptr<SdlRenderer> scene;
  std::unique_ptr<SdlInput> input;
  BrowserOpener browser;
};

namespace {

/// Milliseconds a minimised window waits for its next event (nothing is drawn or played then).
constexpr int kMinimisedWaitMs = 100;

/// The simulated services wait for the player, as the real ones do: an advertisement stays until
/// its close button is pressed, an offerwall until it is closed.
void LetServicesWaitForThePlayer() {
  if (auto ads = std::dynamic_pointer_cast<platform::SimulatedMediationService>(
          zunbo::ZunboSupportIronsource::Service()))
    ads->SetAutoClose(false);
  if (auto tapjoy = std::dynamic_pointer_cast<platform::SimulatedTapjoyService>(zunbo::ZunboSupportTapjoy::Service()))
    tapjoy->SetStaySeconds(std::nullopt);
  if (auto fyber = std::dynamic_pointer_cast<platform::SimulatedFyberOfferWallService>(
          zunbo::ZunboFyberInit::Service()))
    fyber->SetStaySeconds(std::nullopt);
}

}  // namespace

bool WindowedGame::ShowsWindows(const char* driver, const char* requested) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  return requested != nullptr && name == requested;  // asked for by name (tests, tools)
}

std::string WindowedGame::VideoDrivers(const char* wayland, const char* x11) {
  std::string drivers;
  if (wayland != nullptr && *wayland != '\0') drivers = "wayland";
  if (x11 != nullptr && *x11 != '\0') drivers += drivers.empty() ? "x11" : ",x11";
  return drivers;
}

bool WindowedGame::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool WindowedGame::Open() {
  // The terminal gets the errors only; the game's running commentary stays out of the player's way.
  engine::Log::SetEchoToStderr(false);
  log_sink_ = engine::Log::AddSink([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "[error] %s\n", line.text.c_str());
  });
  // Only the window systems named in the environment are tried: the others print their own errors.
  if (const char* requested = std::getenv("SDL_VIDEODRIVER"); requested == nullptr || *requested == '\0')
    SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")).c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Game: no video (") + SDL_GetError() + ")");
    return false;
  }
  // SDL falls back to a window nobody sees when the display cannot be reached; that is no window.
  if (!ShowsWindows(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
    engine::Log::Error("Game: the display cannot be reached (only SDL's invisible video driver started)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  sdl_ = new Sdl();
  sdl_->window = SDL_CreateWindow("Lanewar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine::Screen::Width(),
                                  engine::Screen::Height(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (sdl_->window == nullptr) {
    engine::Log::Error(std::string("Game: no window (") + SDL_GetError() + ")");
    return false;
  }
  sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdl_->renderer == nullptr) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl_->renderer == nullptr) {
    engine::Log::Error(std::string("Game: no renderer (") + SDL_GetError() + ")");
    return false;
  }
  SDL_SetWindowMinimumSize(sdl_->window, kMinWidth, kMinHeight);
  // Drawn at the screen's size, then scaled as a whole: the window shows what a screenshot shows.
  sdl_->picture = std::make_unique<LetterboxedPicture>(sdl_->renderer, engine::Screen::Width(),
                                                       engine::Screen::Height());
  sdl_->scene = std::make_unique<SdlRenderer>(sdl_->renderer);
  sdl_->input = std::make_unique<SdlInput>(sdl_->window);
  sdl_->input->SetClickHandler([](engine::Vector2 point) {
    return ServiceOverlay::Instance().Click(point, engine::Screen::Width(), engine::Screen::Height());
  });
  sdl_->input->SetBackHandler([] { return ServiceOverlay::Instance().Back(); });
  SdlAudioBackend::InstallOrFallback();
  return true;
}

WindowedGame::~WindowedGame() {
  if (log_sink_ != 0) {
    engine::Log::RemoveSink(log_sink_);
    engine::Log::SetEchoToStderr(true);
  }
  // The scene's sounds and objects go before the devices they use.
  engine::MainLoop::Reset();
  engine::AudioBackend::Install<engine::AudioBackend>(nullptr);
  if (sdl_ != nullptr) {
    sdl_->scene.reset();
    sdl_->picture.reset();
    if (sdl_->renderer != nullptr) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->window != nullptr) SDL_DestroyWindow(sdl_->window);
    delete sdl_;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

void WindowedGame::Present() {
  sdl_->picture->Show(*sdl_->scene);
  SDL_RenderPresent(sdl_->renderer);
}

void WindowedGame::OpenInBrowser(const std::string& url) {
  if (sdl_ == nullptr) return;
  if (auto opened = sdl_->browser.Open(url); !opened)
    engine::Log::Error("Game: the address was not opened: " + opened.error());
}

void WindowedGame::Pace(double frameStart) {
  const int fps = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : kDefaultFps;
  const double spent = engine::Time::RealtimeSinceStartup() - frameStart;
  const double left = 1.0 / fps - spent;
  // The idle time waits on the web transfers' sockets, so an answer reaches its task at once.
  if (left > 0.001) engine::MainLoop::Idle(left);
}

int WindowedGame::Run() {
  if (sdl_ == nullptr || sdl_->renderer == nullptr) return 1;
  SdlInput& input = *sdl_->input;

  // The SDK is set up, then the start scene logs in and loads the game scene behind its loading
  // screen, all on the real clock.
  game::BootOptions sdk;
  sdk.dataDir = options_.dataDir;
  sdk.serverUrl = options_.serverUrl;
  game::PrepareSdk(sdk);
  LetServicesWaitForThePlayer();
  engine::NativeDialog::SetScriptedAnswer(std::nullopt);  // the player answers the dialogs
  engine::Application::SetUrlOpener([this](const std::string& url) { OpenInBrowser(url); });
  game::RegisterLoginScene();
  (void)engine::SceneManager::LoadSceneAsync(game::Constans::Scene::Login);

  engine::RealClock clock;
  engine::Time::UseClock(&clock);
  long frames = 0;
  while (!input.QuitRequested() && !engine::Application::QuitRequested()) {
    const double start = engine::Time::RealtimeSinceStartup();
    input.Poll();
    if (input.Minimised()) {
      // Paused: the game stands still until the window comes back.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kMinimisedWaitMs) != 0) input.Handle(event);
      continue;
    }
    engine::MainLoop::Tick();
    Present();
    if (options_.frames && ++frames >= *options_.frames) break;
    Pace(start);
  }
  engine::Application::RaiseQuitting();
  engine::Application::SetUrlOpener(nullptr);
  int code = 0;
  if (!options_.screenshot.empty()) {
    const auto shot = OffscreenRender::Screenshot(options_.screenshot, engine::Screen::Width(),
                                                  engine::Screen::Height());
    if (!shot.ok()) {
      engine::Log::Error("Game: no screenshot: " + shot.error());
      code = 1;  // the picture asked for is not there
    }
  }
  engine::Time::UseClock(nullptr);
  return code;
}

int WindowedGame::RunDemo(std::ostream& out, std::ostream& err) {
  if (sdl_ == nullptr || sdl_->renderer == nullptr) return 1;
  SdlInput& input = *sdl_->input;
  engine::RealClock pacing;
  bool watching = true;
  DemoRun demo(options_, out, err);
  // The simulator starts with a silent backend; the window's sound comes back after its start-up.
  demo.SetOnBoot([] { SdlAudioBackend::InstallOrFallback(); });
  demo.SetFrameHook([&](long) {
    if (!watching) return;
    const double start = pacing.Now();
    input.Poll();
    if (input.QuitRequested()) {
      watching = false;
      SDL_HideWindow(sdl_->window);
      engine::AudioBackend::Install<engine::AudioBackend>(nullptr);
      return;
    }
    Present();
    const double left = game::BattleSimulator::kFrameSeconds - (pacing.Now() - start);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  });
  return demo.Run();
}

}  // namespace render
