/*
 * Paints interface icons from shapes, choosing the picture by its sprite name. Draw turns away
 * names that Knows rejects, stores the style, then hands over to one shape method; these pass
 * their colours through C, which reads that stored style, so the style has to be set first. Icons
 * are laid out around a centre in fractions of a radius, with y growing downward, while rows and
 * age cards fill the whole rect. An age card's building is drawn by the base painter, which
 * receives flash and opacity in its own Look.
 */
#include "render/art/icon_painter.h"

#include <cmath>
#include <numbers>

#include "render/art/age_look.h"
#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kGold{0.98f, 0.78f, 0.22f, 1};
constexpr engine::Color kGoldDark{0.72f, 0.48f, 0.08f, 1};
constexpr engine::Color kGemLight{0.55f, 0.95f, 0.9f, 1};
constexpr engine::Color kGemMid{0.2f, 0.75f, 0.78f, 1};
constexpr engine::Color kGemDark{0.08f, 0.45f, 0.55f, 1};
constexpr engine::Color kMeat{0.78f, 0.28f, 0.2f, 1};
constexpr engine::Color kMeatDark{0.55f, 0.16f, 0.12f, 1};
constexpr engine::Color kBone{0.96f, 0.93f, 0.85f, 1};
constexpr engine::Color kHeart{0.92f, 0.22f, 0.3f, 1};
constexpr engine::Color kStone{0.7f, 0.72f, 0.78f, 1};
constexpr engine::Color kSteel{0.82f, 0.85f, 0.9f, 1};
constexpr engine::Color kHilt{0.55f, 0.36f, 0.18f, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// A name added here also needs its own branch in Draw, or it falls through to the age card.
constexpr const char* kKnown[] = {"icon_coin",        "icon_gem",           "icon_meat",
                                  "icon_research_hp", "icon_research_base", "icon_research_attack",
                                  "research_todo",    "research_done",      "spinner"};

}  // namespace

bool IconPainter::Knows(const std::string& file) {
  const std::string sprite = AgeLook::NameOf(file);
  for (const char* k : kKnown)
    if (sprite == k) return true;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // name must also yield an age above zero.
  return sprite.rfind("evolution_", 0) == 0 && AgeLook::AgeOfSprite(sprite) > 0;
}

engine::Color IconPainter::C(const engine::Color& c) const {
  // The flash wins over the disabled look and drops the colour's own alpha, keeping the tint's:
  // the coin's glint, normally 0.9 opaque, flashes at the full tint alpha.
  if (style_.flash) return engine::Color::White().WithAlpha(style_.tint.a);
  const engine::Color out = style_.disabled ? Blend(c, kGrey.WithAlpha(c.a), 0.6f) : c;
  // The two opacities multiply: 0.9 under a tint of 0.5 gives 0.45. The tint's red, green and blue
  // play no part here.
  return out.WithAlpha(out.a * style_.tint.a);
}

bool IconPainter::Draw(const std::string& file, const engine::Rect& rect, const Style& style) {
  if (!Knows(file)) return false;
  const std::string sprite = AgeLook::NameOf(file);
  style_ = style;
  // True means the name is known, not that pixels were drawn, so a fully faded icon still counts
  // as handled.
  if (style.tint.a <= 0) return true;
  const engine::Vector2 c = rect.Center();
  // Half the shorter side, so a round icon fits in an oblong rect without stretching.
  const float r = std::min(rect.width, rect.height) / 2;
  if (sprite == "icon_coin") Coin(c, r);
  else if (sprite == "icon_gem") Gem(c, r);
  else if (sprite == "icon_meat") Meat(c, r);
  else if (sprite == "icon_research_hp") Heart(c, r);
  else if (sprite == "icon_research_base") Tower(c, r);
  else if (sprite == "icon_research_attack") Swords(c, r);
  else if (sprite == "research_todo") Row(rect, false);
  else if (sprite == "research_done") Row(rect, true);
  else if (sprite == "spinner") Spinner(c, r, style.degrees);
  else AgeCard(rect, AgeLook::AgeOfSprite(sprite));
  return true;
}

void IconPainter::Coin(engine::Vector2 c, float r) {
  // The dark disc sits 0.08r lower and reaches exactly r below the centre, against 0.9r for the
  // gold one, which leaves a thick edge at the bottom.
  painter_.FillCircle({c.x, c.y + r * 0.08f}, r * 0.92f, C(kGoldDark));
  painter_.FillCircle(c, r * 0.9f, C(kGold));
  painter_.FillCircle(c, r * 0.68f, C(Shade(kGold, 0.9f)));
  // An embossed star in the middle and a glint.
  std::vector<engine::Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between 0.45r and 0.2r. The first is at -90 degrees,
    // which is straight up because y grows downward.
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
    const float rr = r * (i % 2 ? 0.2f : 0.45f);
    star.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  // The star is cut into ten triangles meeting at the centre, the even ones here and the odd ones
  // in the next loop. The % 10 joins point 9 back to point 0.
  for (int i = 0; i < 10; i += 2)
    painter_.FillPolygon({c, star[static_cast<std::size_t>(i)], star[static_cast<std::size_t>((i + 1) % 10)]},
                         C(kGoldDark));
  for (int i = 1; i < 10; i += 2)
    painter_.FillPolygon({c, star[static_cast<std::size_t>(i)], star[static_cast<std::size_t>((i + 1) % 10)]},
                         C(kGoldDark));
  painter_.FillEllipse({c.x - r * 0.4f, c.y - r * 0.45f}, r * 0.18f, r * 0.1f, C(engine::Color{1, 1, 0.85f, 0.9f}));
}

void IconPainter::Gem(engine::Vector2 c, float r) {
  // A cut gem: a flat table, the crown's facets, and the pavilion down to a point.
  const float top = c.y - r * 0.6f, girdle = c.y - r * 0.2f, tip = c.y + r * 0.85f;
  const engine::Vector2 l{c.x - r * 0.9f, girdle}, rr{c.x + r * 0.9f, girdle};
  const engine::Vector2 tl{c.x - r * 0.5f, top}, tr{c.x + r * 0.5f, top}, bottom{c.x, tip};
  painter_.FillPolygon({tl, tr, rr, l}, C(kGemLight));
  // The whole lower part is filled first; the next polygon then darkens its right half, so their
  // order matters.
  painter_.FillPolygon({l, rr, bottom}, C(kGemMid));
  painter_.FillPolygon({{c.x, girdle}, rr, bottom}, C(kGemDark));
  painter_.FillPolygon({tl, {c.x - r * 0.15f, top}, {c.x - r * 0.3f, girdle}, l}, C(Shade(kGemLight, 0.9f)));
  painter_.FillPolygon({{c.x + r * 0.15f, top}, tr, rr, {c.x + r * 0.3f, girdle}}, C(kGemMid));
  painter_.FillCircle({c.x - r * 0.35f, c.y - r * 0.42f}, r * 0.08f, C(engine::Color::White()));
}

void IconPainter::Meat(engine::Vector2 c, float r) {
  // A drumstick: the bone from the lower left, the meat on the upper right.
  const engine::Vector2 end{c.x - r * 0.62f, c.y + r * 0.62f};
  // The bone runs to the icon's centre, where the meat painted afterwards hides its upper end.
  painter_.ThickLine(end, {c.x, c.y}, r * 0.2f, C(kBone));
  painter_.FillCircle({end.x - r * 0.12f, end.y - r * 0.02f}, r * 0.15f, C(kBone));
  painter_.FillCircle({end.x + r * 0.02f, end.y + r * 0.12f}, r * 0.15f, C(kBone));
  painter_.FillEllipse({c.x + r * 0.22f, c.y - r * 0.2f}, r * 0.62f, r * 0.55f, C(kMeatDark));
  // Smaller than the dark ellipse and shifted up and left, so the dark one shows mostly along the
  // bottom and right as shading.
  painter_.FillEllipse({c.x + r * 0.18f, c.y - r * 0.26f}, r * 0.55f, r * 0.47f, C(kMeat));
  painter_.FillEllipse({c.x + r * 0.02f, c.y - r * 0.42f}, r * 0.2f, r * 0.11f, C(engine::Color{1, 0.75f, 0.6f, 1}));
}

void IconPainter::Heart(engine::Vector2 c, float r) {
  painter_.FillCircle({c.x - r * 0.38f, c.y - r * 0.2f}, r * 0.45f, C(kHeart));
  painter_.FillCircle({c.x + r * 0.38f, c.y - r * 0.2f}, r * 0.45f, C(kHeart));
  // The triangle fills the gap below the two lobes and brings them to a point; its top corners, at
  // 0.8r, stay within the lobes' outer reach of 0.83r.
  painter_.FillPolygon({{c.x - r * 0.8f, c.y}, {c.x + r * 0.8f, c.y}, {c.x, c.y + r * 0.85f}}, C(kHeart));
  // A white cross: healing.
  painter_.FillRect({c.x - r * 0.08f, c.y - r * 0.4f, r * 0.16f, r * 0.56f}, C(engine::Color::White()));
  // Both bars are centred 0.12r above the middle of the icon, so the arms of the cross come out
  // equal.
  painter_.FillRect({c.x - r * 0.28f, c.y - r * 0.2f, r * 0.56f, r * 0.16f}, C(engine::Color::White()));
}

void IconPainter::Tower(engine::Vector2 c, float r) {
  const float w = r * 0.55f, top = c.y - r * 0.5f, foot = c.y + r * 0.85f;
  painter_.FillRect({c.x - w, top, w * 2, foot - top}, C(kStone));
  painter_.FillRect({c.x - w, top, w * 0.5f, foot - top}, C(Shade(kStone, 0.8f)));
  for (int i = 0; i < 3; ++i)
    painter_.FillRect({c.x - w - r * 0.1f + static_cast<float>(i) * w * 0.85f, top - r * 0.3f, w * 0.5f, r * 0.32f},
                      C(kStone));
  painter_.FillRect({c.x - w * 0.3f, foot - r * 0.5f, w * 0.6f, r * 0.5f}, C(engine::Color{0.2f, 0.15f, 0.12f, 1}));
  painter_.FillRect({c.x - w * 0.2f, top + r * 0.2f, w * 0.4f, r * 0.25f}, C(engine::Color{0.2f, 0.15f, 0.12f, 1}));
}

void IconPainter::Swords(engine::Vector2 c, float r) {
  // The sign mirrors the sword left to right; the second pass, leaning the other way, crosses over
  // the first.
  for (const float s : {1.0f, -1.0f}) {
    const engine::Vector2 tip{c.x + s * r * 0.75f, c.y - r * 0.75f}, hilt{c.x - s * r * 0.45f, c.y + r * 0.45f};
    painter_.ThickLine(hilt, tip, r * 0.16f, C(kSteel));
    painter_.ThickLine({hilt.x - r * 0.22f, hilt.y - s * s * r * 0.22f}, {hilt.x + r * 0.22f, hilt.y + r * 0.22f * 0},
                       r * 0.1f, C(kGold));
    // The grip continues the blade's own diagonal, from 0.45r out to 0.7r from the centre.
    painter_.ThickLine(hilt, {hilt.x - s * r * 0.25f, hilt.y + r * 0.25f}, r * 0.13f, C(kHilt));
  }
}

void IconPainter::Spinner(engine::Vector2 c, float r, float degrees) {
  // Eight dots round a ring, fading behind the leading one; the ring turns with the object.
  const float base = -degrees * kPi / 180.0f;
  for (int i = 0; i < 8; ++i) {
    const float a = base - static_cast<float>(i) * kPi / 4;
    // Dividing by 9 rather than 8 keeps the last dot visible, at 1 - 7/9 = 0.22. The same value
    // shrinks the dots from 0.15r to about 0.1r.
    const float fade = 1 - static_cast<float>(i) / 9;
    painter_.FillCircle({c.x + std::cos(a) * r * 0.68f, c.y + std::sin(a) * r * 0.68f}, r * (0.08f + 0.07f * fade),
                        C(engine::Color{1, 1, 1, fade}));
  }
}

void IconPainter::Row(const engine::Rect& rect, bool done) {
  const engine::Color fill = done ? engine::Color{0.2f, 0.42f, 0.3f, 1} : engine::Color{0.2f, 0.23f, 0.3f, 1};
  const float radius = std::min(rect.width, rect.height) * 0.18f;
  painter_.FillRoundedRect(rect, radius, C(done ? engine::Color{0.45f, 0.85f, 0.5f, 1} : Shade(fill, 1.6f)));
  // The border is whatever the inset fill leaves uncovered, at least 1.5 pixels: a row 60 high
  // gets 2.4.
  const float edge = std::max(1.5f, rect.height * 0.04f);
  painter_.FillRoundedRect({rect.x + edge, rect.y + edge, rect.width - 2 * edge, rect.height - 2 * edge}, radius,
                           C(fill));
  if (done) {
    // A tick at the row's right end.
    const float s = rect.height * 0.22f;
    // Sizes follow the row's height, not its width: at 50 high, s is 11 and p lies 20 from the
    // right end, so the tick's tip stops 9 short of it.
    const engine::Vector2 p{rect.x + rect.width - rect.height * 0.4f, rect.y + rect.height * 0.5f};
    painter_.ThickLine({p.x - s, p.y}, {p.x - s * 0.3f, p.y + s * 0.7f}, s * 0.35f, C(engine::Color{0.6f, 1, 0.6f, 1}));
    // This stroke starts where the short one ended, so the two must change together.
    painter_.ThickLine({p.x - s * 0.3f, p.y + s * 0.7f}, {p.x + s, p.y - s * 0.8f}, s * 0.35f,
                       C(engine::Color{0.6f, 1, 0.6f, 1}));
  }
}

void IconPainter::AgeCard(const engine::Rect& rect, int age) {
  const AgeLook& look = AgeLook::For(age);
  painter_.FillGradient(rect, C(look.skyTop), C(look.skyBottom));
  // The sky has filled the whole card; the ground now covers its bottom 18 percent.
  const float groundY = rect.y + rect.height * 0.82f;
  painter_.FillRect({rect.x, groundY, rect.width, rect.y + rect.height - groundY}, C(look.ground));
  // The height is limited both by the card and by the building's proportions: a 100 by 100 card
  // gives w = 70 and h = 72, the smaller of 72 and 80.5.
  const float w = rect.width * 0.7f, h = std::min(rect.height * 0.72f, w * 1.15f);
  BasePainter::Look base;
  base.age = age;
  base.flash = style_.flash;
  base.alpha = style_.tint.a;
  base.side = style_.disabled ? kGrey : engine::Color{0.35f, 0.6f, 1.0f, 1};
  // Centred across, with the foot sunk 3 percent of its height below the ground line, about 2
  // pixels for h = 72, so the building doesn't seem to float.
  bases_.Draw({rect.x + (rect.width - w) / 2, groundY - h * 0.97f, w, h}, base);
  // Disabling greys only the trim inside the building, so this wash over the finished card mutes
  // the rest; it has to come last.
  if (style_.disabled) painter_.FillRect(rect, engine::Color{0.3f, 0.3f, 0.3f, 0.45f * style_.tint.a});
}

}  // namespace render::art
