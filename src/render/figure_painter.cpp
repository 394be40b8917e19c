#include "render/figure_painter.h"

#include <cmath>
#include <vector>

#include "render/sprite_palette.h"

namespace render {
namespace {

constexpr float kHipHeight = 0.42f;
constexpr float kLegLength = 0.42f;
constexpr float kTorsoLength = 0.34f;
constexpr float kArmLength = 0.3f;
constexpr float kHeadRadius = 0.13f;
constexpr float kWeaponLength = 0.32f;

constexpr engine::Color kPlayerSide{0.3f, 0.55f, 1.0f, 1};
constexpr engine::Color kEnemySide{1.0f, 0.32f, 0.28f, 1};
constexpr engine::Color kSkinTone{0.96f, 0.8f, 0.64f, 1};
constexpr engine::Color kSteel{0.72f, 0.74f, 0.78f, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.25f};

/// Offset of a limb of that length at an angle from straight down (figure space: x forward, y up).
engine::Vector2 Limb(float angle, float length) { return {std::sin(angle) * length, -std::cos(angle) * length}; }

engine::Color Darker(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

bool FigurePainter::IsEnemySkin(const std::string& skin) { return skin.find("enemy") != std::string::npos; }

FigurePose FigurePainter::PoseOf(const engine::Skeleton& skeleton) {
  const auto& tracks = skeleton.Pose();
  const engine::Skeleton::TrackPose* pose = nullptr;
  for (const auto& t : tracks)
    if (!t.animation.empty()) {
      pose = &t;
      break;
    }
  if (pose == nullptr) return FigurePose::Compute(FigureMotion::Idle, 0);
  float phase = 0, hit = FigurePose::kDefaultHitPhase;
  if (const auto* animation = skeleton.Data().FindAnimation(pose->animation); animation && animation->duration > 0) {
    phase = pose->time / animation->duration;
    if (!animation->events.empty()) hit = animation->events.front().time / animation->duration;
  }
  return FigurePose::Compute(FigurePose::MotionOf(pose->animation), phase, hit);
}

FigurePainter::Palette FigurePainter::PaletteOf(const engine::Skeleton& skeleton, engine::Material material) {
  if (material == engine::Material::FlatWhite) {
    const engine::Color w = engine::Color::White();
    return {w, w, w, w};
  }
  std::string skin = skeleton.SkinName();
  const bool enemy = IsEnemySkin(skin);
  if (const auto cut = skin.find("_enemy"); cut != std::string::npos) skin.erase(cut);
  const engine::Color own = skin.empty() ? engine::Color{0.6f, 0.6f, 0.6f, 1} : SpritePalette::ColorOf(skin);
  const engine::Color body = SpritePalette::Mix(own, enemy ? kEnemySide : kPlayerSide, 0.55f);
  return {body, Darker(body, 0.6f), kSkinTone, SpritePalette::Mix(kSteel, own, 0.3f)};
}

bool FigurePainter::Shows(const engine::Skeleton& skeleton, const char* slot) {
  return skeleton.Data().FindSlot(slot) < 0 || !skeleton.GetAttachment(slot).empty();
}

void FigurePainter::Draw(const engine::Skeleton& skeleton, const Placement& at, engine::Material material) {
  const FigurePose pose = PoseOf(skeleton);
  const Palette colours = PaletteOf(skeleton, material);
  // Shading tells the near limbs from the far ones; a flat-white flash has none.
  const bool flat = material == engine::Material::FlatWhite;
  auto shade = [flat](const engine::Color& c, float f) { return flat ? c : Darker(c, f); };
  const float ppu = at.pixelsPerUnit;
  // Figure space (x forward, y up, units) to output pixels.
  auto px = [&](engine::Vector2 p) {
    return engine::Vector2{at.feet.x + at.facing * p.x * ppu, at.feet.y - p.y * ppu};
  };

  const engine::Vector2 hip{0, kHipHeight + pose.bob};
  const engine::Vector2 up{std::sin(pose.lean), std::cos(pose.lean)};
  const engine::Vector2 neck = hip + up * kTorsoLength;
  const engine::Vector2 shoulder = hip + up * (kTorsoLength * 0.85f);
  const engine::Vector2 head = neck + up * (kHeadRadius + 0.02f);
  const engine::Vector2 hand = shoulder + Limb(pose.frontArm, kArmLength);

  // Shadow on the ground.
  std::vector<engine::Vector2> shadow;
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16;
    shadow.push_back(px({0.28f * std::cos(a), 0.05f * std::sin(a)}));
  }
  painter_.FillPolygon(shadow, kShadow);

  const bool body = Shows(skeleton, "body");
  if (body) {
    painter_.ThickLine(px(shoulder), px(shoulder + Limb(pose.backArm, kArmLength)), 0.08f * ppu, colours.limbs);
    painter_.ThickLine(px(hip), px(hip + Limb(pose.backLeg, kLegLength)), 0.1f * ppu, colours.limbs);
    painter_.ThickLine(px(hip), px(hip + Limb(pose.frontLeg, kLegLength)), 0.1f * ppu, shade(colours.limbs, 1.2f));
    painter_.ThickLine(px(hip - up * 0.04f), px(neck), 0.24f * ppu, colours.body);
  }
  if (Shows(skeleton, "head")) painter_.FillCircle(px(head), kHeadRadius * ppu, colours.head);
  if (body) painter_.ThickLine(px(shoulder), px(hand), 0.08f * ppu, shade(colours.body, 0.85f));
  if (Shows(skeleton, "weapon")) {
    const engine::Vector2 tip = hand + Limb(pose.frontArm, kWeaponLength);
    painter_.ThickLine(px(hand), px(tip), 0.05f * ppu, colours.weapon);
  }
}

}  // namespace render
