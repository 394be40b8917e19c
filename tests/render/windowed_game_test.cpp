/*
 * Renders whole game screens offscreen and checks a few chosen pixels against colours computed
 * from the same constants and art code that the game uses. One test follows login from the plain
 * loading backdrop to the home scene; the other boots offline and looks for both bases and the sky
 * beside them. World positions become pixels through a camera built with the same screen size as
 * the picture, so the two sizes must stay equal.
 */
#include "render/windowed_game.h"

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/login/login_scene.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "render/art/age_look.h"
#include "render/art/backdrop_painter.h"
#include "render/camera.h"
#include "render/offscreen_render.h"
#include "render/painter.h"
#include "render/sdl_renderer.h"
#include "support/gameplay_fixture.h"
#include "support/login_fixture.h"

namespace {

using render::WindowedGame;

class GameSceneTest : public support::GamePlayTest {};

// Packs red into the highest byte and alpha into the lowest, the layout the pixel comparisons here
// rely on; opaque red becomes 0xFF0000FF. Going through the painter's own conversion keeps its
// rounding of float channels.
std::uint32_t Rgba(const engine::Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}

using StartSceneTest = support::LoginFlowTest;

TEST_F(StartSceneTest, TheLoadingScreenCoversTheWindowUntilTheHomeScreenIsThere) {
  // The first picture has to be taken before the login is run to its end, while the loading screen
  // is still up.
  StartLogin();
  render::SurfacePtr loading = render::OffscreenRender::Render(engine::Screen::Width(), engine::Screen::Height());
  ASSERT_TRUE(loading);
  const std::uint32_t backdrop = Rgba(game::LoginScene::kBackdrop);
  // Two points near opposite corners stand for full coverage, so a backdrop that is too small or
  // shifted fails at one of them.
  EXPECT_EQ(render::OffscreenRender::PixelAt(loading.get(), 5, 5), backdrop);
  EXPECT_EQ(render::OffscreenRender::PixelAt(loading.get(), 1275, 715), backdrop);

  ASSERT_TRUE(RunUntilLoggedIn());
  RunToStageTime(8);
  render::SurfacePtr home = render::OffscreenRender::Render(engine::Screen::Width(), engine::Screen::Height());
  ASSERT_TRUE(home);
  EXPECT_NE(render::OffscreenRender::PixelAt(home.get(), 5, 360), backdrop) << "the game scene shows";
}

TEST_F(GameSceneTest, PictureOfTheSceneShowsBothBasesWhereTheWorldCameraPutsThem) {
  BootOffline();
  render::SurfacePtr picture = render::OffscreenRender::Render(engine::Screen::Width(), engine::Screen::Height());
  ASSERT_TRUE(picture);
  const render::Camera camera = render::Camera::World(engine::Screen::Width(), engine::Screen::Height());
  for (float x : {game::GamePlayScene::kHomeCharacterX, game::GamePlayScene::kHomeEnemyX}) {
    // Beside the base, high enough to be above the backdrop's skyline: the open sky of the age.
    const engine::Vector2 base = camera.ToPixel(engine::Vector2{x, 0.8f});
    // The offset of 3 world units points towards x = 0 for either base: a positive x moves left, a
    // negative one right.
    const engine::Vector2 beside = camera.ToPixel(engine::Vector2{x > 0 ? x - 3 : x + 3, 4.6f});
    // The expected sky colour is computed for the row of the sample, since the sky is asked for by
    // its y and a sample from another row could differ.
    const SDL_Color sky = render::Painter::ToSdl(render::art::BackdropPainter::SkyAt(
        render::art::AgeLook::For(render::art::AgeLook::AgeOnShow()), camera, engine::Screen::Width(), beside.y));
    const std::uint32_t skyPixel = (std::uint32_t{sky.r} << 24) | (std::uint32_t{sky.g} << 16) |
                                   (std::uint32_t{sky.b} << 8) | 0xFF;
    EXPECT_NE(render::OffscreenRender::PixelAt(picture.get(), static_cast<int>(base.x), static_cast<int>(base.y)),
              skyPixel)
        << "base at x " << x;
    int open = 0;  // a cloud may cover a spot, not the whole stretch
    // Five samples at -100, -50, 0, 50 and 100 pixels from the spot; each exact match adds one,
    // and a single match is enough.
    for (float dx = -100; dx <= 100; dx += 50)
      open += render::OffscreenRender::PixelAt(picture.get(), static_cast<int>(beside.x + dx),
                                               static_cast<int>(beside.y)) == skyPixel;
    EXPECT_GT(open, 0) << "open sky beside the base at x " << x;
  }
}

}  // namespace
