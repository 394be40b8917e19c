#pragma once
// Feeds SDL's window events to the engine: the left button held down shows the button under it
// pressed (art::ButtonPress, until the button comes up, the pointer leaves the window or the
// window loses focus), a left click goes to the UI's pointer dispatcher at
// the matching screen point (window pixels mapped back through the letterbox the picture is
// shown in, y flipped to point up; clicks on the bars go nowhere), Escape / Return / Space to the
// engine's key input (Escape is the back key), F11 toggles full screen, focus changes to
// Application::RaiseFocus, minimising and restoring to Application::RaisePause, and closing the
// window to a quit request. An overlay drawn over the scene may take clicks and the back key
// first (SetClickHandler, SetBackHandler).
#include <SDL.h>

#include <functional>
#include <optional>

#include "engine/core/vector.h"

namespace render {

class SdlInput {
 public:
  /// Takes a click at a picture point (origin top-left, the engine's screen size); true when it
  /// was used, so the game does not see it.
  using ClickHandler = std::function<bool(engine::Vector2 picturePoint)>;
  /// Takes the back key; true when it was used.
  using BackHandler = std::function<bool()>;

  /// Reads clicks against this window's size (or the engine's screen size when null).
  explicit SdlInput(SDL_Window* window = nullptr) : window_(window) {}

  /// Handles every pending SDL event.
  void Poll();
  /// Handles one event.
  void Handle(const SDL_Event& event);

  /// Offers every click to `handler` before the game.
  void SetClickHandler(ClickHandler handler) { click_handler_ = std::move(handler); }
  /// Offers the back key to `handler` before the game.
  void SetBackHandler(BackHandler handler) { back_handler_ = std::move(handler); }

  /// The window was closed (or SDL asked to quit).
  [[nodiscard]] bool QuitRequested() const { return quit_; }
  /// The window is minimised (the application is paused).
  [[nodiscard]] bool Minimised() const { return minimised_; }
  /// Whether Escape went down since the last call; clears the flag.
  bool TakeBackPressed();
  /// Clicks delivered so far (to the game or to the overlay).
  [[nodiscard]] int Clicks() const { return clicks_; }

  /// A window point (origin top-left, y down) on a window of that size as a point of the
  /// letterboxed picture (origin top-left, the engine's screen size); none on the bars.
  [[nodiscard]] static std::optional<engine::Vector2> ToPicturePoint(int x, int y, int windowWidth, int windowHeight);
  /// The same point as an engine screen point (origin bottom-left, y up); none on the bars.
  [[nodiscard]] static std::optional<engine::Vector2> ToScreenPoint(int x, int y, int windowWidth, int windowHeight);

 private:
  /// A window point as a picture point through the letterbox of the current window size.
  [[nodiscard]] std::optional<engine::Vector2> WindowToPicture(int x, int y) const;
  void Hold(int x, int y) const;
  void Click(int x, int y);
  void Key(SDL_Keycode key, bool down);
  void Window(const SDL_WindowEvent& event);
  void ToggleFullscreen();

  SDL_Window* window_;
  ClickHandler click_handler_;
  BackHandler back_handler_;
  bool quit_ = false;
  bool back_pressed_ = false;
  bool minimised_ = false;
  int clicks_ = 0;
};

}  // namespace render
