/*
 * Drains SDL's event queue and sorts each event into a button press, a click, a key or a window
 * change. Mouse positions go through the letterbox to a picture point with y down, which is
 * flipped to y up only when handed to the engine. Handlers set from outside see clicks and the
 * back key first and can keep them from the game. Quit, back and minimised are remembered as flags
 * for the caller to read after Poll.
 */
#include "render/sdl_input.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/ui/pointer_dispatcher.h"
#include "render/art/button_press.h"
#include "render/letterbox.h"

namespace render {

std::optional<engine::Vector2> SdlInput::ToPicturePoint(int x, int y, int windowWidth, int windowHeight) {
  const Letterbox box = Letterbox::Fit(engine::Screen::Width(), engine::Screen::Height(), windowWidth, windowHeight);
  // Pixel centres, so the bottom row maps inside the screen rather than onto its edge.
  return box.ToPicture({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

std::optional<engine::Vector2> SdlInput::ToScreenPoint(int x, int y, int windowWidth, int windowHeight) {
  const auto picture = ToPicturePoint(x, y, windowWidth, windowHeight);
  if (!picture) return std::nullopt;
  // Flips the axis: on a screen 720 high, a picture y of 719.5 becomes 0.5, just above the bottom
  // edge.
  return engine::Vector2{picture->x, static_cast<float>(engine::Screen::Height()) - picture->y};
}

void SdlInput::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

// Reading clears the flag, so several presses between two calls count as one.
bool SdlInput::TakeBackPressed() { return std::exchange(back_pressed_, false); }

std::optional<engine::Vector2> SdlInput::WindowToPicture(int x, int y) const {
  int w = engine::Screen::Width(), h = engine::Screen::Height();
  // Asked afresh for each point, so a resize takes effect at once. The window size is used, not
  // the size in pixels, because SDL reports the mouse in the same units.
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  return ToPicturePoint(x, y, w, h);
}

void SdlInput::Hold(int x, int y) const {
  const auto picture = WindowToPicture(x, y);
  if (!picture) {
    art::ButtonPress::Release();  // held over a bar: nothing looks pressed
    return;
  }
  art::ButtonPress::Hold({picture->x, static_cast<float>(engine::Screen::Height()) - picture->y});
}

void SdlInput::Click(int x, int y) {
  const auto picture = WindowToPicture(x, y);
  if (!picture) return;  // on a bar beside the picture
  // Counted before the handler is asked, so clicks it uses are included. The handler gets the
  // picture point with y down, the dispatcher the flipped one.
  ++clicks_;
  if (click_handler_ && click_handler_(*picture)) return;
  engine::PointerDispatcher::Click({picture->x, static_cast<float>(engine::Screen::Height()) - picture->y});
}

void SdlInput::ToggleFullscreen() {
  if (window_ == nullptr) return;
  // The desktop flag includes the plain full screen bit, so this test is true for either kind of
  // full screen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::Log::Info(std::string("Window: full screen could not be toggled (") + SDL_GetError() + ")");
}

void SdlInput::Key(SDL_Keycode key, bool down) {
  engine::KeyCode code = engine::KeyCode::None;
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: code = engine::KeyCode::Escape; break;
    case SDLK_RETURN: code = engine::KeyCode::Return; break;
    case SDLK_SPACE: code = engine::KeyCode::Space; break;
    case SDLK_F11:
      if (down) ToggleFullscreen();
      return;
    default: return;
  }
  if (down) {
    // When the handler uses the key, the engine sees no key-down and back_pressed_ stays unset.
    // The key-up is still passed on.
    if (code == engine::KeyCode::Escape && back_handler_ && back_handler_()) return;
    engine::Input::KeyDownEvent(code);
    if (code == engine::KeyCode::Escape) back_pressed_ = true;
  } else {
    engine::Input::KeyUpEvent(code);
  }
}

void SdlInput::Window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::RaiseFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      art::ButtonPress::Release();
      engine::Application::RaiseFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The exchange lets only the first of repeated minimise events raise a pause, which pairs
      // each pause with one resume.
      if (!std::exchange(minimised_, true)) engine::Application::RaisePause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Also sent when a maximised window is restored: only the end of a minimise resumes.
      if (std::exchange(minimised_, false)) engine::Application::RaisePause(false);
      break;
    case SDL_WINDOWEVENT_LEAVE: art::ButtonPress::Release(); break;  // the button-up may never come
    // SDL may send SDL_QUIT as well when the last window closes; both set the same flag, and
    // nothing here clears it.
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Hold(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      // A held button follows the pointer: sliding off it shows it raised again.
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) Hold(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // The press look ends before the click is delivered. The click counts at the point of
      // release, wherever the button went down.
      art::ButtonPress::Release();
      Click(event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
      // Repeats are dropped, so a held F11 toggles once and a held Escape is one back press.
      if (event.key.repeat == 0) Key(event.key.keysym.sym, true);
      break;
    case SDL_KEYUP: Key(event.key.keysym.sym, false); break;
    case SDL_WINDOWEVENT: Window(event.window); break;
    default: break;
  }
}

}  // namespace render
