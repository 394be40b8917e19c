#pragma once
// The game in a window: SDL window and renderer, SDL input and audio, the engine on the real
// clock at about 60 frames a second. It starts up through game::BootGame (with the boot's
// frames paced to real time, so the window stays live and a real server has time to answer),
// then runs until the window is closed, Escape is pressed on the home screen with no popup
// open, or the game asks to quit.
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
  /// Boots and plays until the player leaves; the process exit code.
  int Run();
  /// Plays the demo (DemoRun) in the window at its own pace: every frame drawn, one frame per
  /// frame step of real time. Closing the window hides it and lets the demo finish unseen.
  int RunDemo(std::ostream& out, std::ostream& err);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;  // owns the window
  WindowedGame& operator=(const WindowedGame&) = delete;

  /// Whether the player is on the home screen of the game scene, out of battle, with no popup open:
  /// where the back key leaves the game.
  [[nodiscard]] static bool AtHome();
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
