#include "render/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/ui_fixture.h"

namespace {

using render::SdlInput;

SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public support::UiTest {
 protected:
  ~SdlInputTest() override {
    engine::Input::Reset();
    engine::Application::ResetForTests();
  }
};

TEST(SdlInputPoint, WindowPixelsMapOntoTheScreenWithYUp) {
  engine::Screen::Reset();
  EXPECT_EQ(SdlInput::ToScreenPoint(0, 0, 1280, 720), (engine::Vector2{0.5f, 719.5f}));
  EXPECT_EQ(SdlInput::ToScreenPoint(1279, 719, 1280, 720), (engine::Vector2{1279.5f, 0.5f}));
  // A window half the size covers the same screen.
  EXPECT_EQ(SdlInput::ToScreenPoint(320, 180, 640, 360), (engine::Vector2{641, 359}));
}

TEST_F(SdlInputTest, LeftClicksReachTheButtonUnderThePointerOnly) {
  auto* canvas = MakeCanvas("Canvas");
  // A button in the top-left quarter of the screen: window y 100..260.
  auto* go = MakeElement("Button", canvas, {-440, 180}, {200, 160});
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);

  SdlInput input;
  input.Handle(MouseUp(200, 180));
  EXPECT_EQ(clicks, 1);
  input.Handle(MouseUp(200, 600));  // the same x, bottom half: the screen's y points up
  input.Handle(MouseUp(200, 180, SDL_BUTTON_RIGHT));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input.Clicks(), 2);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeySeenInTheNextFrame) {
  SdlInput input;
  input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
  input.Handle(Key(SDL_KEYDOWN, SDLK_a));
  Frames(1);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(input.TakeBackPressed());
  EXPECT_FALSE(input.TakeBackPressed());
  Frames(1);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST_F(SdlInputTest, WindowEventsBecomeFocusPauseAndQuit) {
  SdlInput input;
  input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(engine::Application::IsFocused());
  input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(engine::Application::IsFocused());
  input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(engine::Application::IsPaused());
  input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(engine::Application::IsPaused());
  EXPECT_FALSE(input.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.Handle(quit);
  EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
