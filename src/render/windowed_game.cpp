#include "render/windowed_game.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/application.h"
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
#include "render/demo_run.h"
#include "render/offscreen_render.h"
#include "render/sdl_audio_backend.h"
#include "render/sdl_input.h"
#include "render/sdl_renderer.h"

namespace render {

struct WindowedGame::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> scene;
  std::unique_ptr<SdlInput> input;
};

bool WindowedGame::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool WindowedGame::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Game: no video (") + SDL_GetError() + ")");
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
  sdl_->scene = std::make_unique<SdlRenderer>(sdl_->renderer);
  sdl_->input = std::make_unique<SdlInput>(sdl_->window);
  SdlAudioBackend::InstallOrFallback();
  return true;
}

WindowedGame::~WindowedGame() {
  // The scene's sounds and objects go before the devices they use.
  engine::MainLoop::Reset();
  engine::AudioBackend::Install<engine::AudioBackend>(nullptr);
  if (sdl_ != nullptr) {
    sdl_->scene.reset();
    if (sdl_->renderer != nullptr) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->window != nullptr) SDL_DestroyWindow(sdl_->window);
    delete sdl_;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

void WindowedGame::Present() {
  sdl_->scene->DrawScene();
  SDL_RenderPresent(sdl_->renderer);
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
  game::RegisterLoginScene();
  (void)engine::SceneManager::LoadSceneAsync(game::Constans::Scene::Login);

  engine::RealClock clock;
  engine::Time::UseClock(&clock);
  long frames = 0;
  while (!input.QuitRequested() && !engine::Application::QuitRequested()) {
    const double start = engine::Time::RealtimeSinceStartup();
    input.Poll();
    engine::MainLoop::Tick();
    Present();
    if (options_.frames && ++frames >= *options_.frames) break;
    Pace(start);
  }
  engine::Application::RaiseQuitting();
  if (!options_.screenshot.empty()) {
    const auto shot = OffscreenRender::Screenshot(options_.screenshot, engine::Screen::Width(),
                                                  engine::Screen::Height());
    if (!shot.ok()) engine::Log::Error("Game: no screenshot: " + shot.error());
  }
  engine::Time::UseClock(nullptr);
  return 0;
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
