/*
 * Draws engine objects into an off-screen surface and checks single pixels of it. A test builds UI
 * elements or world objects, renders them, and reads colours back through At for UI points or
 * WorldAt for world points. Both turn a point whose y grows upward into a pixel row counted from
 * the top. Where a probe equals kSky, nothing has been drawn over the backdrop at that point.
 */
#include "render/offscreen_render.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/line.h"
#include "engine/ui/text.h"
#include "render/camera.h"
#include "render/painter.h"
#include "render/sdl_renderer.h"
#include "support/png_reader.h"
#include "support/temp_data_dir.h"
#include "support/ui_fixture.h"

namespace {

using engine::Color;
using render::OffscreenRender;

// At this output size one UI unit is one pixel, so UI rects can be probed without scaling.
constexpr int kWidth = 1280, kHeight = 720;

// Packs a colour as 0xRRGGBBAA, matching PixelAt: opaque red is 0xFF0000FF.
std::uint32_t Rgba(const Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}
const std::uint32_t kSky = Rgba(render::SdlRenderer::kSky);

class OffscreenRenderTest : public support::UiTest {
 protected:
  /// A canvas with one image of `size` centred on the UI point.
  engine::Image* ImageAt(engine::Vector2 centre, engine::Vector2 size, Color color) {
    // Made on first use, so the images of one test share a canvas and tests with world objects
    // alone have none.
    if (canvas_ == nullptr) canvas_ = MakeCanvas("Canvas");
    // Elements are placed from the canvas's centre: the UI point (300, 500) becomes the offset
    // (300 - 640, 500 - 360) = (-340, 140).
    auto* go = MakeElement("Image", canvas_, {centre.x - kWidth / 2.0f, centre.y - kHeight / 2.0f}, size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
  /// The pixel of the picture under a UI point (origin bottom-left).
  static std::uint32_t At(SDL_Surface* s, engine::Vector2 ui) {
    // UI row 0 is the bottom row, 719 in the picture, and UI row 719 is picture row 0; hence the
    // extra 1.
    return OffscreenRender::PixelAt(s, static_cast<int>(ui.x), kHeight - 1 - static_cast<int>(ui.y));
  }

  engine::GameObject* canvas_ = nullptr;
};

TEST_F(OffscreenRenderTest, DrawsImageRectsOverTheBackdropAndTextInsideItsRect) {
  // Centred on (300, 500), the image covers x from 200 to 400 and y from 450 to 550. The probes
  // below lie 5 units to either side of those edges.
  ImageAt({300, 500}, {200, 100}, Color::Red());
  auto* panel = ImageAt({900, 300}, {400, 120}, Color::Black());
  // The text sits on the panel's own object, so it shares the panel's rect and has to be drawn
  // over its image.
  auto* text = panel->gameObject()->AddComponent<engine::Text>("HELLO");
  text->SetFontSize(60);
  Frames(1);

  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  EXPECT_EQ(At(picture.get(), {300, 500}), 0xFF0000FFu);
  EXPECT_EQ(At(picture.get(), {205, 455}), 0xFF0000FFu);  // just inside the corners
  EXPECT_EQ(At(picture.get(), {395, 545}), 0xFF0000FFu);
  EXPECT_EQ(At(picture.get(), {195, 500}), kSky);  // just outside
  EXPECT_EQ(At(picture.get(), {300, 555}), kSky);
  EXPECT_EQ(At(picture.get(), {640, 700}), kSky);

  // The label: some white pixels in the middle of the black panel, none near its edges.
  int white = 0, black = 0;
  // Scans one row through the middle of the label. White shows that letters are there and black
  // that there are gaps between them; blended edge pixels count as neither.
  for (int x = 760; x < 1040; ++x) {
    const std::uint32_t p = At(picture.get(), {static_cast<float>(x), 300});
    white += p == 0xFFFFFFFFu;
    black += p == 0x000000FFu;
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(black, 10);
  // The panel starts at x = 900 - 200 = 700, so this probe is 10 units inside it, in the margin
  // the centred label must leave free.
  EXPECT_EQ(At(picture.get(), {710, 300}), 0x000000FFu);
}

TEST_F(OffscreenRenderTest, ImageShadingFollowsAlphaMaterialAndInteractability) {
  auto* half = ImageAt({100, 100}, {50, 50}, Color{0, 0, 1, 0.5f});
  auto* flash = ImageAt({200, 100}, {50, 50}, Color::Red());
  flash->SetMaterial(engine::Material::FlatWhite);
  auto* disabled = ImageAt({300, 100}, {50, 50}, Color::Red());
  disabled->gameObject()->AddComponent<engine::Button>()->SetInteractable(false);
  // A disabled image and, below, an inactive object are two separate ways to hide a picture; both
  // must leave the backdrop untouched.
  auto* hidden = ImageAt({400, 100}, {50, 50}, Color::Red());
  hidden->SetEnabled(false);
  ImageAt({500, 100}, {50, 50}, Color::Red())->gameObject()->SetActive(false);
  (void)half;
  Frames(1);

  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // Bare backdrop above the blue square, which ends at y = 125. It is the reference for the blend
  // and for the two hidden squares.
  const std::uint32_t ground = At(picture.get(), {100, 160});
  const std::uint32_t blended = At(picture.get(), {100, 100});
  // Half the backdrop's red and green remain, blue rises halfway to full.
  EXPECT_NEAR(static_cast<int>(blended >> 24), static_cast<int>(ground >> 24) / 2, 2);
  // Blue is the mean of the backdrop's blue and 255: a backdrop value of 101 would give 178. The
  // tolerance of 2 absorbs rounding.
  EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xFF), (static_cast<int>((ground >> 8) & 0xFF) + 255) / 2, 2);
  EXPECT_EQ(At(picture.get(), {200, 100}), 0xFFFFFFFFu);
  const std::uint32_t grey = At(picture.get(), {300, 100});
  EXPECT_NE(grey, 0xFF0000FFu);
  // Pure red has no green, so a green part above 0x40 shows that the colour was mixed toward grey
  // rather than just darkened.
  EXPECT_GT((grey >> 16) & 0xFF, 0x40u) << "greyed toward neutral";
  EXPECT_EQ(At(picture.get(), {400, 100}), ground);
  EXPECT_EQ(At(picture.get(), {500, 100}), ground);
}

TEST_F(OffscreenRenderTest, OutputOfAnotherSizeStretchesTheScreen) {
  // At half size the 128 x 72 image becomes 64 x 36 around (320, 180), reaching 32 pixels to each
  // side. The probes at +30 and +34 lie just inside and just outside.
  ImageAt({640, 360}, {128, 72}, Color::Green());
  Frames(1);
  render::SurfacePtr picture = OffscreenRender::Render(640, 360);
  ASSERT_TRUE(picture);
  EXPECT_EQ(OffscreenRender::PixelAt(picture.get(), 320, 180), 0x00FF00FFu);
  EXPECT_NE(OffscreenRender::PixelAt(picture.get(), 320 + 34, 180), 0x00FF00FFu);
  EXPECT_EQ(OffscreenRender::PixelAt(picture.get(), 320 + 30, 180), 0x00FF00FFu);
}

// A unit figure at the world origin in its attack pose, the blow landing: the weapon arm points
// the way the figure faces.
class FigureRenderTest : public OffscreenRenderTest {
 protected:
  // The sign of scaleX decides which way the figure faces; 1 faces left and -1 faces right.
  engine::SkeletonRenderer* Unit(float scaleX) {
    auto data = std::make_shared<engine::SkeletonData>("unit");
    data->AddSlot("body", "body").AddSlot("head", "head").AddSlot("weapon", "weapon");
    data->AddAnimation("attack", 0.5f, {engine::SkeletonData::EventData("attack", 0.3f)});
    auto* go = engine::GameObject::Create("Unit");
    go->transform()->SetLocalScale({scaleX, 1, 1});
    auto* body = go->AddComponent<engine::SkeletonAnimation>(data);
    // Puts the attack straight at 0.3 s, the time of its "attack" event, so the blow lands without
    // any frames being run.
    body->skeleton()->SetTrackPose(0, {"attack", 0.3f});
    return go->AddComponent<engine::SkeletonRenderer>();
  }
  static std::uint32_t WorldAt(SDL_Surface* s, engine::Vector2 world) {
    // Uses the world camera for the same picture size; with another size the probes would miss the
    // figure.
    const engine::Vector2 p = render::Camera::World(kWidth, kHeight).ToPixel(world);
    return OffscreenRender::PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(FigureRenderTest, FigureFacesByItsXScaleAndFlashesWhite) {
  Unit(-1);  // the player's side: mirrored, facing right
  render::SurfacePtr right = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(right);
  // World points for a figure facing right. For the one facing left the same points are used with
  // x negated.
  const engine::Vector2 forwardArm{0.3f, 0.685f}, behind{-0.3f, 0.685f}, torso{0.03f, 0.6f};
  EXPECT_NE(WorldAt(right.get(), forwardArm), kSky);
  EXPECT_EQ(WorldAt(right.get(), behind), kSky);
  // Shows that the torso is not white by itself, so the white found further down comes from the
  // material.
  EXPECT_NE(WorldAt(right.get(), torso), 0xFFFFFFFFu);

  // The first figure has to go before the second is made. Both stand at the origin, and its raised
  // arm would cover the spot behind the new one that must show sky.
  engine::MainLoop::Reset();
  Unit(1)->SetMaterial(engine::Material::FlatWhite);
  render::SurfacePtr left = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(left);
  EXPECT_EQ(WorldAt(left.get(), {-forwardArm.x, forwardArm.y}), 0xFFFFFFFFu);
  EXPECT_EQ(WorldAt(left.get(), {-behind.x, behind.y}), kSky);
  EXPECT_EQ(WorldAt(left.get(), {-torso.x, torso.y}), 0xFFFFFFFFu);
}

TEST_F(FigureRenderTest, HiddenRenderersAndInactiveUnitsAreNotDrawn) {
  // One unit has its renderer off and the other is inactive. Both would stand at the origin, so a
  // single probe of the torso covers the two.
  Unit(-1)->SetEnabled(false);
  Unit(-1)->gameObject()->SetActive(false);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  EXPECT_EQ(WorldAt(picture.get(), {0.03f, 0.6f}), kSky);
}

TEST_F(OffscreenRenderTest, WorldLinesAndWorldPicturesUseTheWorldCamera) {
  auto* beam = engine::GameObject::Create("Beam")->AddComponent<engine::Line>();
  // With a width of 0.1 the beam covers y from 2.95 to 3.05 and x from -5 to 5. The probes at y =
  // 3.2 and x = -5.5 lie clear of it.
  beam->SetPositions({-5, 3, 0}, {5, 3, 0});
  beam->SetWidth(0.1f);
  beam->SetColor(Color::Red());
  auto* wall = engine::GameObject::Create("Wall");
  // Without a canvas the rect is measured in world units: 1 x 1 around (6, 4) ends at x = 6.5,
  // between the probes at 6.45 and 6.6.
  wall->AddComponent<engine::RectTransform>(engine::Vector2{1, 1});
  wall->transform()->SetPosition({6, 4, 0});
  wall->AddComponent<engine::Image>()->SetColor(Color::Black());
  // A shot: a plain object known by its template's name, sized by its scale.
  auto* stone = engine::GameObject::Create("Stone");
  stone->transform()->SetPosition({-6, 4, 0});
  // Half scale gives a stone 0.3 across, so it reaches 0.15 from its centre: -6.12 is on it and
  // -6.2 is beyond it.
  stone->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // A plain object whose name matches no known shot must draw nothing, rather than some default
  // shape.
  engine::GameObject::Create("Unknown")->transform()->SetPosition({-3, 4, 0});

  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  const render::Camera camera = render::Camera::World(kWidth, kHeight);
  auto at = [&](engine::Vector2 w) {
    const engine::Vector2 p = camera.ToPixel(w);
    return OffscreenRender::PixelAt(picture.get(), static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_EQ(at({0, 3}), 0xFF0000FFu);
  EXPECT_EQ(at({0, 3.2f}), kSky);
  EXPECT_EQ(at({-5.5f, 3}), kSky);
  EXPECT_EQ(at({6, 4}), 0x000000FFu);
  EXPECT_EQ(at({6.45f, 4.45f}), 0x000000FFu);
  EXPECT_EQ(at({6.6f, 4}), kSky);
  EXPECT_NE(at({-6, 4}), kSky);
  EXPECT_NE(at({-6.12f, 4}), kSky);
  EXPECT_EQ(at({-6.2f, 4}), kSky) << "a stone at half scale is 0.3 units across";
  EXPECT_EQ(at({-3, 4}), kSky);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPngOfTheRequestedSize) {
  ImageAt({640, 360}, {100, 100}, Color::Red());
  support::TempDataDir dir;
  const auto path = dir.path() / "shot.png";
  const auto written = OffscreenRender::Screenshot(path, 320, 200);
  ASSERT_TRUE(written.ok()) << written.error();
  // On success the result carries the number of bytes in the file.
  EXPECT_EQ(std::filesystem::file_size(path), written.value());
  // Raw pixels would take 320 * 200 * 4 = 256000 bytes; the file must stay under a quarter of
  // that, 64000.
  EXPECT_LT(written.value(), 320u * 200u * 4u / 4) << "compressed";
  const support::PngImage image = support::PngReader::Read(path);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.At(160, 100), 0xFF0000FFu) << "the red square in the middle of the UI";
  // A size of zero is reported as a failure.
  EXPECT_FALSE(OffscreenRender::Screenshot(path, 0, 200).ok());
}

}  // namespace
