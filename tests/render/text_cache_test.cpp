// Labels drawn straight into a software renderer's pixels look as SDL's own tinted blit of the
// same label does: the same pixels covered, the same colours within a step of rounding.
#include "render/text_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/art/span_target.h"

namespace {

constexpr int kWidth = 320, kHeight = 120;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  Canvas() {
    // A backdrop with some of everything under the label: opaque and half-clear pixels.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        static_cast<Uint32*>(surface->pixels)[y * kWidth + x] = SDL_MapRGBA(
            surface->format, static_cast<Uint8>(x % 256), static_cast<Uint8>(y * 2), static_cast<Uint8>(200 - x % 200),
            static_cast<Uint8>(y < 60 ? 255 : 128));
  }
  ~Canvas() {
    render::art::SpanTarget::Detach(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

struct LabelCase {
  const char* name;
  engine::Rect rect;  // partly off the output in some cases
  engine::Color color;
};

TEST(TextCache, ALabelLaidIntoThePixelsMatchesSdlsBlitOfIt) {
  const LabelCase cases[] = {
      {"opaque white, inside", {10.4f, 20.7f, 300, 60}, {1, 1, 1, 1}},
      {"faded gold", {0, 30, 320, 60}, {0.95f, 0.8f, 0.2f, 0.6f}},
      {"cut by the left and top edges", {-60, -25, 300, 60}, {0.2f, 0.9f, 0.4f, 1}},
      {"cut by the right and bottom edges", {120, 90, 300, 60}, {1, 0.3f, 0.3f, 0.9f}},
  };
  for (const LabelCase& c : cases) {
    Canvas direct, blit;
    ASSERT_NE(direct.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(blit.renderer, nullptr) << SDL_GetError();
    render::art::SpanTarget::Attach(direct.renderer, direct.surface);
    render::TextCache directText(direct.renderer), blitText(blit.renderer);
    if (!directText.HasFont()) GTEST_SKIP() << "no font";
    ASSERT_TRUE(directText.Draw("Lanewar 1234", 40, 1.0f, c.rect, c.color)) << c.name;
    ASSERT_TRUE(blitText.Draw("Lanewar 1234", 40, 1.0f, c.rect, c.color)) << c.name;
    SDL_RenderPresent(direct.renderer);
    SDL_RenderPresent(blit.renderer);
    int changed = 0, worst = 0;
    const auto* a = static_cast<const Uint8*>(direct.surface->pixels);
    const auto* b = static_cast<const Uint8*>(blit.surface->pixels);
    Canvas untouched;
    const auto* before = static_cast<const Uint8*>(untouched.surface->pixels);
    for (int i = 0; i < kWidth * kHeight * 4; ++i) {
      worst = std::max(worst, std::abs(a[i] - b[i]));
      changed += a[i] != before[i] ? 1 : 0;
    }
    EXPECT_LE(worst, 1) << c.name;
    EXPECT_GT(changed, 500) << c.name << ": the label was drawn";
  }
}

}  // namespace
