#pragma once
// The game in a window: SDL window and renderer, SDL input and audio, the engine on the real
// clock at the game's target frame rate. The picture is drawn at the engine's screen size
// (1280 x 720 by default) and shown scaled and letterboxed in the resizable window, never
// stretched; F11 toggles full screen; a minimised window pauses the game. The simulated outside
// services are shown over the scene (ServiceOverlay) and wait for the player: advertisements
// until their close button, offerwalls until closed; web addresses open in the desktop's
// browser. It sets up the SDK (game::PrepareSdk) and opens the
// start scene "Login", whose loading screen logs in and loads "GamePlay"; it runs until the
// window is closed or the game asks to quit (the exit confirmation of the back key).
#include <ostream>
#include <string>

#include "render/game_options.h"

namespace render {

class WindowedGame {
 public:
  /// Frames per second aimed for when the game sets no target frame rate.
  static constexpr int kDefaultFps = 60;
  /// The smallest window, so the picture stays readable.
  static constexpr int kMinWidth = 480, kMinHeight = 270;

  explicit WindowedGame(GameOptions options) : options_(std::move(options)) {}

  /// Opens the window; false (with the reason logged) when no window can be made here.
  bool Open();
  /// Starts on the login scene and plays until the player leaves (or for --frames frames), then
  /// writes the --screenshot picture; the process exit code (1 when that picture failed).
  int Run();
  /// Plays the demo (DemoRun) in the window at its own pace: every frame drawn, one frame per
  /// frame step of real time. Closing the window hides it and lets the demo finish unseen.
  int RunDemo(std::ostream& out, std::ostream& err);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;  // owns the window
  WindowedGame& operator=(const WindowedGame&) = delete;

  /// Whether this process can show a window: a display is named in the environment.
  [[nodiscard]] static bool DisplayAvailable();
  /// Whether SDL's video driver `driver` shows windows to someone: the invisible ones ("offscreen",
  /// "dummy") only count when $SDL_VIDEODRIVER (`requested`) names them.
  [[nodiscard]] static bool ShowsWindows(const char* driver, const char* requested);
  /// SDL's video drivers to try for these values of $WAYLAND_DISPLAY and $DISPLAY (either may be
  /// null): "wayland", "x11" or "wayland,x11"; empty for none.
  [[nodiscard]] static std::string VideoDrivers(const char* wayland, const char* x11);

 private:
  void Present();
  void OpenInBrowser(const std::string& url);
  void Pace(double frameStart);

  GameOptions options_;
  struct Sdl;
  Sdl* sdl_ = nullptr;
  int log_sink_ = 0;
};

}  // namespace render
