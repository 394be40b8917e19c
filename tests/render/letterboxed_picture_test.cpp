#include "render/letterboxed_picture.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "render/offscreen_render.h"
#include "render/sdl_renderer.h"
#include "support/ui_fixture.h"

namespace {

using render::OffscreenRender;

constexpr std::uint32_t kBlack = 0x000000FFu, kRed = 0xFF0000FFu;

class LetterboxedPictureTest : public support::UiTest {
 protected:
  /// The scene (a red square of 200 x 200 UI pixels in the middle of the screen) shown on an
  /// output of that size.
  render::SurfacePtr Show(int width, int height) {
    auto* square = MakeElement("Square", MakeCanvas("Canvas"), {0, 0}, {200, 200});
    square->AddComponent<engine::Image>()->SetColor(engine::Color::Red());
    Frames(1);
    render::SurfacePtr output(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output.get());
    {
      render::LetterboxedPicture picture(renderer, 1280, 720);
      EXPECT_TRUE(picture.Letterboxed());
      render::SdlRenderer scene(renderer);
      picture.Show(scene);
      SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return output;
  }
  /// Red pixels along a row or a column of the output.
  static int RedRun(SDL_Surface* s, int x, int y, bool alongRow) {
    int n = 0;
    for (int i = 0; i < (alongRow ? s->w : s->h); ++i)
      n += OffscreenRender::PixelAt(s, alongRow ? i : x, alongRow ? y : i) == kRed ? 1 : 0;
    return n;
  }
};

TEST_F(LetterboxedPictureTest, ATallOutputGetsBarsAboveAndBelowAndASquareStaysSquare) {
  // 1000 x 1000: the picture is scaled to 1000 x 563 between bars of 218 and 219 rows.
  render::SurfacePtr out = Show(1000, 1000);
  ASSERT_TRUE(out);
  EXPECT_EQ(OffscreenRender::PixelAt(out.get(), 500, 100), kBlack);
  EXPECT_EQ(OffscreenRender::PixelAt(out.get(), 500, 900), kBlack);
  EXPECT_NE(OffscreenRender::PixelAt(out.get(), 10, 230), kBlack) << "the picture starts below the bar";
  EXPECT_EQ(OffscreenRender::PixelAt(out.get(), 500, 500), kRed);
  // 200 UI pixels at a scale of 1000 / 1280 both ways.
  EXPECT_NEAR(RedRun(out.get(), 500, 500, true), 156, 2);
  EXPECT_NEAR(RedRun(out.get(), 500, 500, false), 156, 2);
}

TEST_F(LetterboxedPictureTest, AWideOutputGetsBarsAtTheSides) {
  // 2000 x 720: the picture keeps 1280 x 720 in the middle, 360 columns of bar either side.
  render::SurfacePtr out = Show(2000, 720);
  ASSERT_TRUE(out);
  EXPECT_EQ(OffscreenRender::PixelAt(out.get(), 100, 360), kBlack);
  EXPECT_EQ(OffscreenRender::PixelAt(out.get(), 1900, 360), kBlack);
  EXPECT_NE(OffscreenRender::PixelAt(out.get(), 370, 5), kBlack);
  EXPECT_NEAR(RedRun(out.get(), 1000, 360, true), 200, 2);
  EXPECT_NEAR(RedRun(out.get(), 1000, 360, false), 200, 2);
}

}  // namespace
