#pragma once
// Feeds SDL's window events to the engine: a left click goes to the UI's pointer dispatcher at
// the matching screen point (window pixels scaled to the engine's screen, y flipped to point
// up), Escape / Return / Space to the engine's key input (Escape is the back key), focus changes
// to Application::RaiseFocus, minimising and restoring to Application::RaisePause, and closing
// the window to a quit request.
#include <SDL.h>

#include "engine/core/vector.h"

namespace render {

class SdlInput {
 public:
  /// Reads clicks against this window's size (or the engine's screen size when null).
  explicit SdlInput(SDL_Window* window = nullptr) : window_(window) {}

  /// Handles every pending SDL event.
  void Poll();
  /// Handles one event.
  void Handle(const SDL_Event& event);

  /// The window was closed (or SDL asked to quit).
  [[nodiscard]] bool QuitRequested() const { return quit_; }
  /// Whether Escape went down since the last call; clears the flag.
  bool TakeBackPressed();
  /// Clicks delivered so far.
  [[nodiscard]] int Clicks() const { return clicks_; }

  /// A window point (origin top-left, y down) on a window of that size as an engine screen point
  /// (origin bottom-left, y up).
  [[nodiscard]] static engine::Vector2 ToScreenPoint(int x, int y, int windowWidth, int windowHeight);

 private:
  void Click(int x, int y);
  void Key(SDL_Keycode key, bool down);

  SDL_Window* window_;
  bool quit_ = false;
  bool back_pressed_ = false;
  int clicks_ = 0;
};

}  // namespace render
