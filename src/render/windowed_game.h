#pragma once
// The game in a window: SDL window and renderer, SDL input and audio, the engine on the real
// clock at the game's target frame rate. It sets up the SDK (game::PrepareSdk) and opens the
// start scene "Login", whose loading screen logs in and loads "GamePlay"; it runs until the
// window is closed or the game asks to quit (the exit confirmation of the back key).
#include <ostream>

#include "render/game_options.h"

namespace render {

class WindowedGame {
 public:
  /// Frames per second aimed for when the game sets no target frame rate.
  static constexpr int kDefaultFps = 60;

  explicit WindowedGame(GameOptions options) : options_(std::move(options)) {}

  /// Opens the window; false (with the reason logged) when no window can be made here.
  bool Open();
  /// Starts on the login scene and plays until the player leaves; the process exit code.
  int Run();
  /// Plays the demo (DemoRun) in the window at its own pace: every frame drawn, one frame per
  /// frame step of real time. Closing the window hides it and lets the demo finish unseen.
  int RunDemo(std::ostream& out, std::ostream& err);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;  // owns the window
  WindowedGame& operator=(const WindowedGame&) = delete;

  /// Whether this process can show a window: a display is named in the environment.
  [[nodiscard]] static bool DisplayAvailable();

 private:
  void Present();
  void Pace(double frameStart);

  GameOptions options_;
  struct Sdl;
  Sdl* sdl_ = nullptr;
};

}  // namespace render
