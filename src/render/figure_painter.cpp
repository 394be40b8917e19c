#include "render/figure_painter.h"

#include <cmath>
#include <vector>

#include "render/art/art_math.h"
#include "render/art/figure_frame.h"
#include "render/art/headgear_painter.h"
#include "render/art/mount_painter.h"
#include "render/art/unit_look.h"
#include "render/art/weapon_painter.h"
#include "render/sprite_palette.h"

namespace render {
namespace {

constexpr float kHipHeight = 0.42f;
constexpr float kLegLength = 0.42f;
constexpr float kTorsoLength = 0.34f;
constexpr float kArmLength = 0.3f;
constexpr float kHeadRadius = 0.13f;
/// How far a dead figure tips over: not quite flat, so it reads as a body.
constexpr float kFallAngle = 1.45f;
/// Where a shooter holds its weapon while aiming: level, a little up.
constexpr float kAim = 1.52f;

constexpr engine::Color kSkinTone{0.96f, 0.8f, 0.64f, 1};
constexpr engine::Color kSteel{0.72f, 0.74f, 0.78f, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.25f};
constexpr float kTau = 6.2831853f;

using art::Along;

/// The front arm's angle for the kind: shooters aim level while attacking and carry low
/// otherwise; lances are couched; the rest follow the pose's swing.
float FrontArm(const art::UnitLook& look, const FigurePose& pose) {
  if (pose.motion == FigureMotion::Death) return pose.frontArm;
  if (look.weapon == art::Weapon::Lance) return pose.motion == FigureMotion::Attack && pose.struck ? 1.62f : 1.35f;
  const bool polearm = look.weapon == art::Weapon::Spear || look.weapon == art::Weapon::Halberd;
  if (polearm && pose.motion == FigureMotion::Attack)
    return 0.9f + (pose.struck ? 0.5f * (1 - pose.phase) : 0.0f);  // drawn back, then thrust
  if (look.Ranged() && look.weapon != art::Weapon::Sling) {
    if (pose.motion != FigureMotion::Attack) return 0.7f + (pose.frontArm - FigurePose::kArmRest) * 0.3f;
    return kAim + (pose.struck ? 0.15f * (1 - pose.phase) : 0);  // the kick of the shot
  }
  return pose.frontArm;
}

/// The weapon's angle in the hand: polearms are carried upright and levelled to thrust; every
/// other weapon points along the arm.
float WeaponAngle(const art::UnitLook& look, const FigurePose& pose, float arm) {
  const bool polearm = look.weapon == art::Weapon::Spear || look.weapon == art::Weapon::Halberd;
  if (!polearm || pose.motion == FigureMotion::Death) return arm;
  if (pose.motion == FigureMotion::Attack) return 1.55f;
  return 2.75f;
}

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
  const std::string& skin = skeleton.SkinName();
  const engine::Color side = IsEnemySkin(skin) ? kEnemySide : kPlayerSide;
  if (material == engine::Material::FlatWhite) {
    const engine::Color w = engine::Color::White();
    return {w, w, w, w, w};
  }
  const art::UnitLook& look = art::UnitLook::For(skin);
  // Known kinds wear their own clothes; others a colour of their name.
  const bool known = look.weapon != art::Weapon::Stick;
  const std::string kind = known ? std::string() : art::UnitLook::KindOf(skin);
  const engine::Color own = known          ? look.outfit
                            : kind.empty() ? engine::Color{0.6f, 0.6f, 0.6f, 1}
                                           : SpritePalette::ColorOf(kind);
  const engine::Color body = SpritePalette::Mix(own, side, 0.55f);
  return {body, art::Shade(body, 0.6f), kSkinTone, SpritePalette::Mix(kSteel, own, known ? 0.15f : 0.3f), side};
}

bool FigurePainter::Shows(const engine::Skeleton& skeleton, const char* slot) {
  return skeleton.Data().FindSlot(slot) < 0 || !skeleton.GetAttachment(slot).empty();
}

namespace {

/// One figure being drawn: where its joints are for its pose, and its parts.
class FigureDrawing {
 public:
  FigureDrawing(Painter& painter, const art::FigureFrame& frame, const art::UnitLook& look, const FigurePose& pose,
                const FigurePainter::Palette& colours, bool flat, float alpha)
      : painter_(painter), f_(frame), look_(look), pose_(pose), c_(colours), flat_(flat), alpha_(alpha) {
    const float saddle = art::MountPainter::SaddleHeight(look.mount);
    riding_ = saddle > 0 && look.mount != art::Mount::Chariot;
    hip_ = {riding_ ? 0.02f : 0.0f, (saddle > 0 ? saddle : kHipHeight) + pose.bob};
    up_ = {std::sin(pose.lean), std::cos(pose.lean)};
    neck_ = hip_ + up_ * kTorsoLength;
    shoulder_ = hip_ + up_ * (kTorsoLength * 0.85f);
    head_ = neck_ + up_ * (kHeadRadius + 0.02f);
    frontArm_ = FrontArm(look, pose);
    hand_ = shoulder_ + Along(frontArm_) * kArmLength;
  }

  /// The far arm and the legs (astride on a mount, else standing or striding).
  void Legs() {
    Line(shoulder_, shoulder_ + Along(pose_.backArm) * kArmLength, 0.08f, c_.limbs);
    if (riding_) {
      // Astride: the thigh forward along the back, the shin hanging down the flank.
      const engine::Vector2 knee = hip_ + engine::Vector2{0.16f, -0.06f};
      Line(hip_, knee, 0.1f, Shade(c_.limbs, 1.2f));
      Line(knee, knee + engine::Vector2{-0.02f, -0.22f}, 0.09f, Shade(c_.limbs, 1.2f));
      return;
    }
    const engine::Vector2 back = hip_ + Along(pose_.backLeg) * kLegLength;
    const engine::Vector2 front = hip_ + Along(pose_.frontLeg) * kLegLength;
    Line(hip_, back, 0.1f, c_.limbs);
    Line(hip_, front, 0.1f, Shade(c_.limbs, 1.2f));
    painter_.FillEllipse(f_.P(back + engine::Vector2{0.03f, 0.01f}), f_.L(0.06f), f_.L(0.03f), Shade(c_.limbs, 0.6f));
    painter_.FillEllipse(f_.P(front + engine::Vector2{0.03f, 0.01f}), f_.L(0.06f), f_.L(0.03f), Shade(c_.limbs, 0.7f));
  }
  /// The torso, its breastplate and belt, and the shield held before it.
  void Torso(art::WeaponPainter& weapons) {
    Line(hip_ - up_ * 0.04f, neck_, 0.24f, c_.body);
    if (look_.armour) Line(hip_ + up_ * 0.1f, neck_ - up_ * 0.04f, 0.2f, c_.weapon);
    Line(hip_ - up_ * 0.01f, hip_ + up_ * 0.03f, 0.25f, Shade(c_.body, 0.55f));  // the belt
    if (look_.shield != art::Shield::None)
      weapons.DrawShield(look_.shield, shoulder_ + engine::Vector2{0.12f, -0.14f}, c_.side, Shade(c_.weapon, 0.8f));
  }
  /// The head, an eye looking ahead, and the headgear.
  void Head() {
    painter_.FillCircle(f_.P(head_), f_.L(kHeadRadius), c_.head);
    painter_.FillCircle(f_.P(head_ + engine::Vector2{0.07f, 0.02f}), std::max(0.8f, f_.L(0.018f)),
                        Shade(engine::Color{0.15f, 0.1f, 0.08f, alpha_}, 1));
    art::HeadgearPainter(painter_, f_, flat_, alpha_).Draw(look_.headgear, head_, kHeadRadius, c_.weapon, c_.side);
  }
  /// The near arm.
  void Arm() { Line(shoulder_, hand_, 0.08f, Shade(c_.body, 0.85f)); }
  /// The weapon in the near hand.
  void Weapon(art::WeaponPainter& weapons, bool firing) {
    weapons.Draw(look_.weapon, hand_, WeaponAngle(look_, pose_, frontArm_), firing, c_.weapon);
  }

 private:
  // Shading tells the near limbs from the far ones; a flat-white flash has none.
  [[nodiscard]] engine::Color Shade(const engine::Color& c, float f) const { return flat_ ? c : art::Shade(c, f); }
  void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& c) {
    painter_.ThickLine(f_.P(a), f_.P(b), f_.L(width), c);
  }

  Painter& painter_;
  const art::FigureFrame& f_;
  const art::UnitLook& look_;
  const FigurePose& pose_;
  const FigurePainter::Palette& c_;
  bool flat_;
  float alpha_;
  bool riding_ = false;
  engine::Vector2 hip_, up_, neck_, shoulder_, head_, hand_;
  float frontArm_ = 0;
};

}  // namespace

void FigurePainter::Draw(const engine::Skeleton& skeleton, const Placement& at, engine::Material material) {
  const FigurePose pose = PoseOf(skeleton);
  const art::UnitLook& look = art::UnitLook::For(skeleton.SkinName());
  Palette colours = PaletteOf(skeleton, material);
  const float alpha = std::clamp(pose.opacity, 0.0f, 1.0f);
  if (alpha <= 0.01f) return;
  for (engine::Color* c : {&colours.body, &colours.limbs, &colours.head, &colours.weapon}) c->a *= alpha;
  const bool flat = material == engine::Material::FlatWhite;
  const art::FigureFrame f{at.feet, at.pixelsPerUnit, at.facing, pose.fall * kFallAngle};
  const float stride = pose.motion == FigureMotion::Run ? std::sin(kTau * pose.phase) : 0.0f;
  const float recoil = pose.motion == FigureMotion::Attack && pose.struck ? 1 - pose.phase : 0.0f;

  // Shadow on the ground, as wide as what stands on it.
  const float shadowWidth = look.mount == art::Mount::None ? 0.28f : 0.62f;
  painter_.FillEllipse(at.feet, shadowWidth * at.pixelsPerUnit, 0.05f * at.pixelsPerUnit,
                       kShadow.WithAlpha(0.25f * alpha));

  art::MountPainter mount(painter_, f, flat, alpha);
  const bool chariot = look.mount == art::Mount::Chariot;
  if (look.mount != art::Mount::None && !chariot) mount.Draw(look.mount, stride, recoil, colours.side);
  if (look.mount == art::Mount::Tank) {
    // The commander looks out of the hatch.
    if (Shows(skeleton, "head")) {
      painter_.FillCircle(f.P({-0.1f, 0.8f}), f.L(0.09f), colours.head);
      art::HeadgearPainter(painter_, f, flat, alpha)
          .Draw(art::Headgear::Combat, {-0.1f, 0.8f}, 0.09f, colours.weapon, colours.side);
    }
    return;
  }
  FigureDrawing figure(painter_, f, look, pose, colours, flat, alpha);
  art::WeaponPainter weapons(painter_, f, flat, alpha);
  const bool body = Shows(skeleton, "body");
  if (body) figure.Legs();
  if (chariot) mount.Draw(look.mount, stride, recoil, colours.side);  // the car hides the legs
  if (body) figure.Torso(weapons);
  if (Shows(skeleton, "head")) figure.Head();
  if (body) figure.Arm();
  if (Shows(skeleton, "weapon"))
    figure.Weapon(weapons, pose.motion == FigureMotion::Attack && pose.struck && recoil > 0.6f);
}

}  // namespace render
