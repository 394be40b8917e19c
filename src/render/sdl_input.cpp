#include "render/sdl_input.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/ui/pointer_dispatcher.h"

namespace render {

engine::Vector2 SdlInput::ToScreenPoint(int x, int y, int windowWidth, int windowHeight) {
  const float w = static_cast<float>(std::max(windowWidth, 1));
  const float h = static_cast<float>(std::max(windowHeight, 1));
  // Pixel centres, so the bottom row maps inside the screen rather than onto its edge.
  return {(static_cast<float>(x) + 0.5f) * static_cast<float>(engine::Screen::Width()) / w,
          (h - static_cast<float>(y) - 0.5f) * static_cast<float>(engine::Screen::Height()) / h};
}

void SdlInput::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool SdlInput::TakeBackPressed() { return std::exchange(back_pressed_, false); }

void SdlInput::Click(int x, int y) {
  int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  engine::PointerDispatcher::Click(ToScreenPoint(x, y, w, h));
  ++clicks_;
}

void SdlInput::Key(SDL_Keycode key, bool down) {
  engine::KeyCode code = engine::KeyCode::None;
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: code = engine::KeyCode::Escape; break;
    case SDLK_RETURN: code = engine::KeyCode::Return; break;
    case SDLK_SPACE: code = engine::KeyCode::Space; break;
    default: return;
  }
  if (down) {
    engine::Input::KeyDownEvent(code);
    if (code == engine::KeyCode::Escape) back_pressed_ = true;
  } else {
    engine::Input::KeyUpEvent(code);
  }
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Click(event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) Key(event.key.keysym.sym, true);
      break;
    case SDL_KEYUP: Key(event.key.keysym.sym, false); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::RaiseFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::RaiseFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine::Application::RaisePause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine::Application::RaisePause(false); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace render
