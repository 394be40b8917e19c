/*
 * Builds SDL events by hand and passes them straight to the input translator, without an event
 * queue. Mouse positions go from window pixels through the letterbox to the screen, and the effect
 * is read from a button's click counter and its pressed look. Keys and window changes are read
 * from the engine's input and application state, where a key press shows only after a frame has
 * run. Overlay handlers, when set, are asked before the game.
 */
#include "render/sdl_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "render/art/button_press.h"
#include "support/ui_fixture.h"

namespace {

using render::SdlInput;

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { return Mouse(SDL_MOUSEBUTTONUP, x, y, button); }

SDL_Event MouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { return Mouse(SDL_MOUSEBUTTONDOWN, x, y, button); }

// `buttons` is a mask such as SDL_BUTTON_LMASK, since a motion event carries the buttons held
// during the move and not one button's number.
SDL_Event MouseMove(int x, int y, Uint32 buttons) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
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

// The pressed button, the keys and the focus and pause state are shared by the process, so they
// are cleared after each test; otherwise a button left held would still be held in the next one.
class SdlInputTest : public support::UiTest {
 protected:
  ~SdlInputTest() override {
    render::art::ButtonPress::Release();
    engine::Input::Reset();
    engine::Application::ResetForTests();
  }
  /// A button on a canvas of its own, centred at `position` from the screen's centre, that
  /// counts its presses in `clicks`; laid out before it returns.
  engine::GameObject* CountedButton(engine::Vector2 position, engine::Vector2 size, int& clicks) {
    auto* go = MakeElement("Button", MakeCanvas("Canvas"), position, size);
    go->AddComponent<engine::Image>();
    // The listener keeps a reference to the caller's counter, which must therefore live at least
    // as long as the button can be clicked.
    go->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    return go;
  }
};

TEST(SdlInputPoint, WindowPixelsMapOntoTheScreenWithYUp) {
  engine::Screen::Reset();
  // A click counts at the centre of its pixel, hence the halves: row 0 becomes 720 - 0.5 = 719.5.
  // In the half-size window below, x is 320.5 * 2 = 641 and y is 720 - 180.5 * 2 = 359.
  EXPECT_EQ(SdlInput::ToScreenPoint(0, 0, 1280, 720), (engine::Vector2{0.5f, 719.5f}));
  EXPECT_EQ(SdlInput::ToScreenPoint(1279, 719, 1280, 720), (engine::Vector2{1279.5f, 0.5f}));
  // A window half the size covers the same screen.
  EXPECT_EQ(SdlInput::ToScreenPoint(320, 180, 640, 360), (engine::Vector2{641, 359}));
}

struct LetterboxCase {
  const char* name;
  int x, y, windowWidth, windowHeight;
  // Empty when the click lands on a bar and so has no place on the screen.
  std::optional<engine::Vector2> screen;
};

TEST(SdlInputPoint, ClicksAreMappedBackThroughTheLetterboxAndTheBarsGoNowhere) {
  engine::Screen::Reset();
  // The smaller of the two window-to-screen ratios sets the scale, and what is left over is split
  // into two equal bars. For 1920 x 1200 the ratios are 1.5 and 1.67, so the picture is 1080 rows
  // high with (1200 - 1080) / 2 = 60 rows of bar. Window row 659 is then picture row 599, and its
  // centre lies at 720 - 599.5 / 1.5, about 320.33 from the bottom.
  const LetterboxCase cases[] = {
      // 1280 x 1000: the picture keeps 1280 x 720, with bars of 140 rows above and below.
      {"tall window, top bar", 640, 100, 1280, 1000, std::nullopt},
      {"tall window, bottom bar", 640, 870, 1280, 1000, std::nullopt},
      {"tall window, first picture row", 0, 140, 1280, 1000, engine::Vector2{0.5f, 719.5f}},
      {"tall window, last picture row", 1279, 859, 1280, 1000, engine::Vector2{1279.5f, 0.5f}},
      // 2560 x 720: the picture is 1280 x 720 in the middle, 640 columns of bar either side.
      {"wide window, left bar", 600, 360, 2560, 720, std::nullopt},
      {"wide window, right bar", 1925, 360, 2560, 720, std::nullopt},
      {"wide window, centre", 1279, 359, 2560, 720, engine::Vector2{639.5f, 360.5f}},
      // 1920 x 1200: scaled by 1.5 to 1920 x 1080, bars of 60 rows.
      {"larger window, scaled", 959, 659, 1920, 1200, engine::Vector2{(959.5f) / 1.5f, 720 - (599.5f) / 1.5f}},
  };
  for (const auto& c : cases) {
    const auto point = SdlInput::ToScreenPoint(c.x, c.y, c.windowWidth, c.windowHeight);
    // Both sides must agree on whether there is a point, so the check on `point` alone is enough
    // before both are read.
    ASSERT_EQ(point.has_value(), c.screen.has_value()) << c.name;
    if (!point) continue;
    EXPECT_NEAR(point->x, c.screen->x, 1e-3) << c.name;
    EXPECT_NEAR(point->y, c.screen->y, 1e-3) << c.name;
  }
}

TEST_F(SdlInputTest, AnOverlayTakesClicksAndTheBackKeyBeforeTheGame) {
  int clicks = 0;
  CountedButton({0, 0}, {1280, 720}, clicks);  // the whole screen

  SdlInput input;
  std::vector<engine::Vector2> taken;
  bool takeBack = true;
  // Returning true keeps the click from the game. Its points have y pointing down, unlike the
  // engine's, and the handler is asked about both clicks, even the one it lets through.
  input.SetClickHandler([&](engine::Vector2 p) {
    taken.push_back(p);
    return p.x < 640;  // the overlay covers the left half
  });
  input.SetBackHandler([&] { return takeBack; });
  input.Handle(MouseUp(100, 100));
  input.Handle(MouseUp(1000, 100));
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], (engine::Vector2{100.5f, 100.5f})) << "picture points, origin top-left";
  EXPECT_EQ(clicks, 1) << "only the click the overlay left reached the game";

  input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Frames(1);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_FALSE(input.TakeBackPressed());
  // The back handler reads this variable by reference, so the same handler now lets the key pass.
  // While it took the key, neither the engine nor TakeBackPressed saw it.
  takeBack = false;
  input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Frames(1);
  EXPECT_TRUE(input.TakeBackPressed());
}

TEST_F(SdlInputTest, LeftClicksReachTheButtonUnderThePointerOnly) {
  int clicks = 0;
  CountedButton({-440, 180}, {200, 160}, clicks);  // in the top-left quarter: window y 100..260

  SdlInput input;
  input.Handle(MouseUp(200, 180));
  EXPECT_EQ(clicks, 1);
  // Without the flip of y, row 600 would be taken as 720 - 600 = 120 from the top, which is inside
  // the button's rows 100 to 260, and this click would count.
  input.Handle(MouseUp(200, 600));  // the same x, bottom half: the screen's y points up
  input.Handle(MouseUp(200, 180, SDL_BUTTON_RIGHT));
  EXPECT_EQ(clicks, 1);
  // Left clicks are counted even when they hit nothing; the right one is not.
  EXPECT_EQ(input.Clicks(), 2);
}

TEST_F(SdlInputTest, TheLeftButtonHeldDownShowsTheButtonUnderThePointerPressedUntilItComesUp) {
  int clicks = 0;
  const engine::GameObject* button = CountedButton({-440, 180}, {200, 160}, clicks);  // window y 100..260
  using render::art::ButtonPress;
  SdlInput input;
  struct Step {
    const char* name;
    SDL_Event event;
    bool held;
  };
  // The steps build on one another, so their order matters: each `held` is the state after its
  // event, given the ones before. A move without the left button changes nothing, which is why the
  // right-button move away from the button leaves it pressed.
  const Step steps[] = {
      {"right button down", MouseDown(200, 180, SDL_BUTTON_RIGHT), false},
      {"left button down on it", MouseDown(200, 180), true},
      {"slid off, still down", MouseMove(200, 600, SDL_BUTTON_LMASK), false},
      {"back on it", MouseMove(210, 190, SDL_BUTTON_LMASK), true},
      {"moved with the right button only", MouseMove(200, 600, SDL_BUTTON_RMASK), true},
      {"left button up", MouseUp(210, 190), false},
      {"moved with no button", MouseMove(200, 180, 0), false},
      {"down again", MouseDown(200, 180), true},
      {"the pointer left the window", Window(SDL_WINDOWEVENT_LEAVE), false},
      {"down once more", MouseDown(200, 180), true},
      {"the window lost focus", Window(SDL_WINDOWEVENT_FOCUS_LOST), false},
  };
  for (const Step& step : steps) {
    input.Handle(step.event);
    EXPECT_EQ(ButtonPress::IsHeld(button), step.held) << step.name;
  }
  EXPECT_EQ(clicks, 1) << "holding alone presses nothing; the button-up clicks";
}

TEST_F(SdlInputTest, AButtonHeldThroughTheLetterboxIsTheOneAClickThereReaches) {
  int clicks = 0;
  const engine::GameObject* button = CountedButton({-440, 180}, {200, 160}, clicks);
  // A window twice as tall as the picture: bars of 360 rows above and below; the button sits
  // at picture row 180, window row 540.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("input", 0, 0, 1280, 1440, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // The rows used below hold for exactly this size: (1440 - 720) / 2 = 360 rows of bar, and 360 +
  // 180 = 540 for the button's centre. A window system may grant another size, so it is checked
  // first.
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 1440);
  SdlInput input(window);
  // Row 180 would be the button's centre if the bars were ignored, so this press also shows that
  // they are taken into account.
  input.Handle(MouseDown(200, 180));  // on the top bar
  EXPECT_FALSE(render::art::ButtonPress::IsHeld(button));
  input.Handle(MouseDown(200, 540));
  EXPECT_TRUE(render::art::ButtonPress::IsHeld(button));
  input.Handle(MouseMove(200, 100, SDL_BUTTON_LMASK));  // dragged onto the bar
  EXPECT_FALSE(render::art::ButtonPress::IsHeld(button));
  input.Handle(MouseMove(200, 540, SDL_BUTTON_LMASK));
  input.Handle(MouseUp(200, 540));
  EXPECT_FALSE(render::art::ButtonPress::IsHeld(button));
  EXPECT_EQ(clicks, 1);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeySeenInTheNextFrame) {
  SdlInput input;
  input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  // The key comes up before a frame has run, yet the press must still be seen in the next frame,
  // so a quick tap is not lost.
  input.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
  input.Handle(Key(SDL_KEYDOWN, SDLK_a));
  Frames(1);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(input.TakeBackPressed());
  // Reading the back press clears it, so one press is handed out once.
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
  int pauses = 0;
  engine::Application::pauseChanged().Add([&](bool) { ++pauses; });
  input.Handle(Window(SDL_WINDOWEVENT_RESTORED));  // un-maximising is not a resume
  EXPECT_EQ(pauses, 0);
  input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(engine::Application::IsPaused());
  EXPECT_TRUE(input.Minimised());
  input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(engine::Application::IsPaused());
  EXPECT_FALSE(input.Minimised());
  // Minimising and restoring make one change each; the restore before them added none, because the
  // window had not been minimised.
  EXPECT_EQ(pauses, 2);
  EXPECT_FALSE(input.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.Handle(quit);
  EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
