// The interface's art off-screen: buttons at rest, held and disabled; an inline sprite drawn as
// its currency's icon; the icons and age cards the art knows by sprite name.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/art/age_look.h"
#include "render/art/button_press.h"
#include "render/art/icon_painter.h"
#include "render/offscreen_render.h"
#include "support/ui_fixture.h"

namespace {

using engine::Color;
using render::OffscreenRender;

// At this size one UI unit is one output pixel, so the tests use UI positions as pixel positions,
// flipping y where needed.
constexpr int kWidth = 1280, kHeight = 720;

class InterfaceArtTest : public support::UiTest {
 protected:
  // The held point is static state that outlives the fixture. Releasing it here keeps a test that
  // stops at a failed assertion from leaving a button pressed for the next one.
  ~InterfaceArtTest() override { render::art::ButtonPress::Release(); }

  /// A button of that colour and size centred on the UI point.
  engine::Button* ButtonAt(engine::Vector2 centre, const char* name) {
    if (canvas_ == nullptr) canvas_ = MakeCanvas("Canvas");
    // Element positions count from the canvas centre, so the UI point (300, 400) becomes (-340,
    // 40). With a height of 80 that button spans UI y 360 to 440.
    auto* go = MakeElement(name, canvas_, {centre.x - kWidth / 2.0f, centre.y - kHeight / 2.0f}, {200, 80});
    go->AddComponent<engine::Image>()->SetColor(Color{0.95f, 0.62f, 0.13f, 1});
    return go->AddComponent<engine::Button>();
  }
  /// Pixels of the output column at UI x from UI y0 up to y1 (origin bottom-left).
  static std::vector<std::uint32_t> Column(SDL_Surface* s, int x, int y0, int y1) {
    std::vector<std::uint32_t> out;
    // Output rows count from the top, so UI y 355 reads row 720 - 1 - 355 = 364. The first entry
    // of the result is the lowest pixel.
    for (int y = y0; y < y1; ++y) out.push_back(OffscreenRender::PixelAt(s, x, kHeight - 1 - y));
    return out;
  }
  // Pixels are packed as RGBA: shift 24 gives red, 16 green and 8 blue.
  static int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

  engine::GameObject* canvas_ = nullptr;
};

TEST_F(InterfaceArtTest, AButtonLooksRaisedAtRestSunkWhileHeldAndGreyWhenDisabled) {
  ButtonAt({300, 400}, "Rest");
  ButtonAt({640, 400}, "Held");
  ButtonAt({980, 400}, "Off")->SetInteractable(false);
  // The press is given as a UI point, here the centre of the middle button, and has to be set
  // before the picture is rendered.
  render::art::ButtonPress::Hold({640, 400});
  Frames(1);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // Each column runs through its button's centre with five pixels to spare at both ends. Index i
  // is UI y 355 + i, so 40 lies at y 395 on the face and 78 at y 433, just under the top edge.
  const auto rest = Column(picture.get(), 300, 355, 445), held = Column(picture.get(), 640, 355, 445),
             off = Column(picture.get(), 980, 355, 445);
  EXPECT_NE(rest, held) << "holding changes the look";
  // At rest the top carries a highlight lighter than the face; held, the face is darker.
  const std::uint32_t face = rest[40], top = rest[78];
  // Blue is the weakest channel of the orange face (0.13), so a lighter highlight shows clearly
  // there; the held face is compared in red, its strongest.
  EXPECT_GT(Channel(top, 8), Channel(face, 8)) << std::hex << top << " over " << face;
  EXPECT_LT(Channel(held[40], 24), Channel(face, 24));
  // Disabled: greyed, its red and blue close together.
  EXPECT_LT(std::abs(Channel(off[40], 24) - Channel(off[40], 8)), std::abs(Channel(face, 24) - Channel(face, 8)) / 2);

  render::art::ButtonPress::Release();
  render::SurfacePtr released = OffscreenRender::Render(kWidth, kHeight);
  // Whole columns can be compared across buttons because they share size, colour and height on the
  // screen.
  EXPECT_EQ(Column(released.get(), 640, 355, 445), rest) << "released, it looks like the others";
}

TEST_F(InterfaceArtTest, AnInlineSpriteShowsTheIconOfTheCurrencyItsButtonNames) {
  canvas_ = MakeCanvas("Canvas");
  // The text asks just for sprite 0; the object's name, with Gem in it, decides which currency's
  // icon is drawn.
  auto* label = MakeElement("TxtGemAmount", canvas_, {0, 0}, {300, 80});
  auto* text = label->AddComponent<engine::Text>("<sprite=0>x5");
  text->SetRichText(true);
  text->SetFontSize(48);
  Frames(1);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // The gem's teal somewhere in the label's left half, before the "x5".
  int teal = 0;
  // The label is 300 wide around x 640, so it starts at x 490. The rows lie evenly around the
  // middle of the screen, so no y flip is needed.
  for (int y = 330; y < 390; ++y)
    for (int x = 500; x < 660; ++x) {
      const std::uint32_t p = OffscreenRender::PixelAt(picture.get(), x, y);
      // Teal means strong green and blue with weak red; white or grey pixels fail because their
      // channels are about equal.
      teal += Channel(p, 8) > 150 && Channel(p, 16) > 150 && Channel(p, 24) < 120;
    }
  EXPECT_GT(teal, 40);
}

TEST_F(InterfaceArtTest, TheSpinnerIsARingOfDotsThatTurnsWithItsObject) {
  canvas_ = MakeCanvas("Canvas");
  auto* spinner = MakeElement("Spinner", canvas_, {0, 0}, {72, 72});
  spinner->AddComponent<engine::Image>()->SetSprite("spinner");
  Frames(1);
  render::SurfacePtr still = OffscreenRender::Render(kWidth, kHeight);
  // No frame runs between the two pictures, so the rotation is the one thing that differs.
  spinner->transform()->SetLocalRotation(-45);
  render::SurfacePtr turned = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(still && turned);
  // Its middle shows what lies behind (no square), the ring's dots move as it turns.
  const std::uint32_t behind = OffscreenRender::PixelAt(still.get(), 100, 100);
  // Compares the ring's centre with a pixel far outside it; a sprite drawn as a filled square
  // would cover the centre.
  EXPECT_EQ(OffscreenRender::PixelAt(still.get(), 640, 360), behind);
  int moved = 0, dots = 0;
  for (int y = 320; y < 400; ++y)
    for (int x = 600; x < 680; ++x) {
      const std::uint32_t a = OffscreenRender::PixelAt(still.get(), x, y);
      dots += a != behind;
      // Counts both the places a dot has left and those it has reached.
      moved += a != OffscreenRender::PixelAt(turned.get(), x, y);
    }
  EXPECT_GT(dots, 100);
  EXPECT_GT(moved, 50);
}

TEST(IconPainter, KnowsTheGamesSpriteNamesAndNothingElse) {
  for (const char* known :
       {"icon_coin", "icon_gem", "icon_meat", "icon_research_hp", "icon_research_base", "icon_research_attack",
        "research_todo", "research_done", "spinner", "evolution_stone", "evolution_modern", "sprites/icon_gem.png"})
    EXPECT_TRUE(render::art::IconPainter::Knows(known)) << known;
  // Near misses: a bare prefix, a plural and an age that does not exist. home_stone is an age card
  // name, which AgeLook resolves but this painter does not.
  for (const char* unknown : {"", "icon", "icon_coins", "evolution_", "evolution_future", "home_stone"})
    EXPECT_FALSE(render::art::IconPainter::Knows(unknown)) << unknown;
}

TEST(AgeLook, SpritesNameTheirAgeAndEveryAgeLooksItsOwn) {
  using render::art::AgeLook;
  // Age 0 means the name carries no age. Folder and extension are ignored, but the rest must match
  // in full, so home_modern2 gives 0 and not 5.
  const std::pair<const char*, int> cases[] = {{"home_stone", 1},
                                               {"home_bronze", 2},
                                               {"evolution_medieval", 3},
                                               {"home_gunpowder", 4},
                                               {"evolution_modern", 5},
                                               {"home_modern2", 0},
                                               {"sprites/evolution_bronze.png", 2},
                                               {"house_stone", 0},
                                               {"home_", 0},
                                               {"", 0}};
  for (const auto& [sprite, age] : cases) EXPECT_EQ(AgeLook::AgeOfSprite(sprite), age) << sprite;
  for (int a = 1; a <= AgeLook::kAges; ++a)
    for (int b = a + 1; b <= AgeLook::kAges; ++b) EXPECT_NE(AgeLook::For(a).skyTop, AgeLook::For(b).skyTop);
  // Ages out of range are clamped to the nearest end: 0 becomes 1 and 9 becomes kAges.
  EXPECT_EQ(AgeLook::For(0).age, 1);
  EXPECT_EQ(AgeLook::For(9).age, AgeLook::kAges);
}

}  // namespace
