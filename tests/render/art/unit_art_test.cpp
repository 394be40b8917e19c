// The unit kinds' figures drawn off-screen: each kind reads apart from every other, the two sides
// keep their colours, and a dying figure falls and fades.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "render/camera.h"
#include "render/figure_painter.h"
#include "render/offscreen_render.h"
#include "render/painter.h"
#include "render/sdl_renderer.h"
#include "support/ui_fixture.h"

namespace {

using render::OffscreenRender;

constexpr int kWidth = 1280, kHeight = 720;
// The skins of the fifteen unit kinds, in the order of the unit table.
constexpr std::array<const char*, 15> kKinds = {"clubman",   "slinger",    "mammoth_rider", "spearman", "archer",
                                                "chariot",   "swordsman",  "crossbowman",   "knight",   "halberdier",
                                                "musketeer", "cuirassier", "riot_trooper",  "rifleman", "tank"};
constexpr float kSpacing = 1.2f;
constexpr float kFeetY = 0.6f;  // in the plain sky, so everything drawn stands out

std::uint32_t Rgba(const engine::Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}
const std::uint32_t kSky = Rgba(render::SdlRenderer::kSky);

class UnitArtTest : public support::UiTest {
 protected:
  /// A unit of that skin at world x, playing `animation` at `time` of its 1-second pass (the
  /// blow lands at 0.3 s), facing right like the player's units.
  static void Unit(const std::string& skin, float x, const std::string& animation, float time) {
    auto data = std::make_shared<engine::SkeletonData>("unit");
    data->AddSlot("body", "body").AddSlot("head", "head").AddSlot("weapon", "weapon");
    engine::SkeletonData::Skin attachments;
    for (const char* slot : {"body", "head", "weapon"}) attachments[slot] = skin + "/" + slot;
    data->AddSkin(skin, attachments);
    data->AddAnimation(animation, 1.0f, {engine::SkeletonData::EventData("attack", 0.3f)});
    auto* go = engine::GameObject::Create("Unit");
    go->transform()->SetPosition({x, kFeetY, 0});
    go->transform()->SetLocalScale({-1, 1, 1});
    auto* body = go->AddComponent<engine::SkeletonAnimation>(data);
    body->skeleton()->SetSkin(skin);
    body->skeleton()->SetSlotsToSetupPose();
    body->skeleton()->SetTrackPose(0, {animation, time});
    go->AddComponent<engine::SkeletonRenderer>();
  }
  static float KindX(std::size_t i) { return (static_cast<float>(i) - 7) * kSpacing; }

  /// The pixels of the box around a figure standing at world x (1.2 wide, 2 tall).
  static std::vector<std::uint32_t> Box(SDL_Surface* s, float x) {
    const render::Camera camera = render::Camera::World(kWidth, kHeight);
    const engine::Vector2 a = camera.ToPixel(engine::Vector2{x - kSpacing / 2, kFeetY + 2.0f});
    const engine::Vector2 b = camera.ToPixel(engine::Vector2{x + kSpacing / 2, kFeetY - 0.1f});
    std::vector<std::uint32_t> pixels;
    for (int py = static_cast<int>(a.y); py < static_cast<int>(b.y); ++py)
      for (int px = static_cast<int>(a.x); px < static_cast<int>(b.x); ++px)
        pixels.push_back(OffscreenRender::PixelAt(s, px, py));
    return pixels;
  }
  static int Drawn(const std::vector<std::uint32_t>& box) {
    int n = 0;
    for (const std::uint32_t p : box) n += p != kSky;
    return n;
  }
  static std::uint32_t WorldAt(SDL_Surface* s, engine::Vector2 world) {
    const engine::Vector2 p = render::Camera::World(kWidth, kHeight).ToPixel(world);
    return OffscreenRender::PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(UnitArtTest, EveryKindHasASilhouetteOfItsOwn) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) Unit(kKinds[i], KindX(i), "attack", 0.3f);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  std::vector<std::vector<std::uint32_t>> boxes;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    boxes.push_back(Box(picture.get(), KindX(i)));
    EXPECT_GT(Drawn(boxes.back()), 600) << kKinds[i] << " is drawn";
  }
  // Any two kinds differ in a good share of their boxes' pixels.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      int differ = 0;
      for (std::size_t k = 0; k < boxes[i].size(); ++k) differ += boxes[i][k] != boxes[j][k];
      EXPECT_GT(differ, 300) << kKinds[i] << " and " << kKinds[j] << " look alike";
    }
  // The mounted kinds stand taller and wider than the ones on foot.
  EXPECT_GT(Drawn(boxes[2]), Drawn(boxes[0]) * 2) << "the mammoth under its rider";
  EXPECT_GT(Drawn(boxes[14]), Drawn(boxes[12]) * 2) << "the tank";
}

TEST_F(UnitArtTest, ThePlayersUnitsAreBlueAndTheEnemysOrange) {
  Unit("swordsman", -2, "idle", 0);
  Unit("swordsman_enemy", 2, "idle", 0);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // The middle of the torso, below any armour.
  const std::uint32_t player = WorldAt(picture.get(), {-2, kFeetY + 0.5f});
  const std::uint32_t enemy = WorldAt(picture.get(), {2, kFeetY + 0.5f});
  auto r = [](std::uint32_t p) { return static_cast<int>(p >> 24); };
  auto b = [](std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); };
  EXPECT_GT(b(player), r(player) + 40) << std::hex << player;
  EXPECT_GT(r(enemy), b(enemy) + 60) << std::hex << enemy;
}

TEST_F(UnitArtTest, ADyingFigureFallsOverThenFadesAway) {
  Unit("clubman", -4, "idle", 0);
  Unit("clubman", 0, "die", 0.5f);
  Unit("clubman", 4, "die", 1.0f);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // Standing: the head is up; fallen: nothing is up there, the body lies behind the feet.
  EXPECT_NE(WorldAt(picture.get(), {-4, kFeetY + 0.9f}), kSky);
  EXPECT_EQ(WorldAt(picture.get(), {0, kFeetY + 0.9f}), kSky);
  EXPECT_NE(WorldAt(picture.get(), {-0.6f, kFeetY + 0.1f}), kSky);
  EXPECT_EQ(Drawn(Box(picture.get(), 4)), 0) << "faded away by the end of the pass";
}

TEST_F(UnitArtTest, WalkingLegsStrideApartFromTheIdleStance) {
  Unit("clubman", -2, "idle", 0);
  Unit("clubman", 2, "run", 0.25f);
  render::SurfacePtr picture = OffscreenRender::Render(kWidth, kHeight);
  ASSERT_TRUE(picture);
  // Across the shins: two legs side by side while standing, spread apart in the stride.
  int standing = 0, striding = 0;
  for (float dx = -0.4f; dx <= 0.4f; dx += 0.01f) {
    standing += WorldAt(picture.get(), {-2 + dx, kFeetY + 0.2f}) != kSky;
    striding += WorldAt(picture.get(), {2 + dx, kFeetY + 0.2f}) != kSky;
  }
  EXPECT_GT(striding, standing + 4);
}

}  // namespace
